// A model read from one of the older input formats, described as the keyword format describes a
// model: the pile profile as elastic sections, the soil tables as properties at the tops and
// bottoms of the layers, the deflection versus length switch on every load case. What the
// keyword format cannot hold (user p-y curves at depths of their own, table points inside a
// layer, a modulus that changes along a section, the bar records) is input error 39, so that an
// upgraded file always gives the results of the file it came from.
#pragma once

#include <cstdint>
#include <memory>

#include "model/analysis_model.hpp"

namespace korva::jsonmodel {

std::unique_ptr<AnalysisModel> upgrade_older_model(const AnalysisModel& older);

}  // namespace korva::jsonmodel
