// The outputs of a pile group's analysis: the report (the piles, then for every load case the
// cap's displacements and each pile's head forces, head displacements and largest moment with
// its depth) and the results document ("korva-group-results").
#pragma once

#include <string>

#include "group/group_analysis.hpp"
#include "group/group_model.hpp"

namespace korva::group {

inline constexpr std::string_view kGroupResultsFormatName = "korva-group-results";

std::string group_report(const GroupModel& group, const GroupResults& results,
                         const std::string& inputName);

Json group_results_document(const GroupModel& group, const GroupResults& results,
                            const std::string& inputName);

}  // namespace korva::group
