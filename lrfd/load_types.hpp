// The thirteen LRFD load types and the names under which the reports print them.
#pragma once

#include <array>
#include <string_view>

#include "model/analysis_model.hpp"

namespace korva {

struct LrfdLoadTypeNames {
  std::string_view group;        // table of unfactored loading groups
  std::string_view totals;       // totals by load type
  std::string_view symbol;       // term of the "Factored Load = " line
  std::string_view distributed;  // distributed lateral loads of a combination
};

// Indexed by load type 1..13 (entry 0 unused).
inline constexpr std::array<LrfdLoadTypeNames, kLrfdLoadTypeCount + 1> kLrfdLoadTypes = {{
    {"", "", "", ""},
    {"Dead Load   (DL)", "Dead Loads   (DL)", "*DL", "Dead Loads"},
    {"Live Load   (LL)", "Live Loads   (LL)", "*LL", "Live Loads"},
    {"Earthquake  (EQ)", "Earthquake   (EQ)", "*EQ", "Earthquake Loads"},
    {"Impact Load (IM)", "Impact Load  (IM)", "*IM", "Impact Loads"},
    {"Wind Load    (W)", "Wind Loads    (W)", "*W ", "Wind Loads"},
    {"Water Load  (HW)", "Water Loads  (HW)", "*HW", "Water Loads"},
    {"Ice Load   (Ice)", "Ice Loads   (Ice)", "*Ice", "Ice Loads"},
    {"Horiz. Soil (Hs)", "Horiz. Soil  (Hs)", "*Hs", "Horizontal Soil Pressures"},
    {"Live Roof   (Lr)", "Live Roof    (Lr)", "*Lr", "Live Roof Loads"},
    {"Rain Load   (Rn)", "Rain Loads   (Rn)", "*Rn", "Rain Loads"},
    {"Snow Load   (Sn)", "Snow Loads   (Sn)", "*Sn", "Snow Loads"},
    {"Temperature (Tm)", "Temperature  (Tm)", "*Tm", "Temperature Loads"},
    {"Special     (Sp)", "Special      (Sp)", "*Sp", "Special Loads"},
}};

}  // namespace korva
