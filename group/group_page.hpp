// The results page of a pile group: a self-contained HTML page that draws the group in elevation
// with each pile's head forces for every load case, and each pile's deflection and bending
// moment against depth.
#pragma once

#include <string>

#include "group/group_analysis.hpp"
#include "group/group_model.hpp"

namespace korva::group {

std::string group_page(const GroupModel& group, const GroupResults& results,
                       const std::string& inputName);

}  // namespace korva::group
