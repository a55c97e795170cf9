// Conversion of the model from the input units to the solution's internal units.
#pragma once

namespace korva {

struct AnalysisModel;

// Once per run: US customary input goes from feet, pcf and psf to inches, pounds per cubic inch
// and psi (rock strengths are already in psi); SI and general units are kept as they are.
// Sets the number of pile profile points to two per section. `keywordFormat`: the input was read
// from the keyword format (its field tests are given per square foot). `converted` guards the once.
void convert_to_internal_units(AnalysisModel& model, bool keywordFormat, bool& converted);

}  // namespace korva
