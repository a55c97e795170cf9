// Short unit texts printed after numbers, chosen by the unit system. Each is blank-padded to
// its fixed width, so that the columns that follow stay in place.
#pragma once

#include <string_view>

namespace korva {

struct UnitLabels {
  std::string_view deflection;       // 3: deflections, tolerance, deflection limit
  std::string_view force;            // 4
  std::string_view forceShort;       // 3: forces in narrow columns
  std::string_view moment;           // 5
  std::string_view forcePerLength;   // 5: soil reaction, distributed load
  std::string_view unitWeight;       // 5
  std::string_view stress;           // 4: strengths, stresses
  std::string_view depth;            // 2: depths and lengths in feet or meters
  std::string_view smallLength;      // 2: diameters, cover
  std::string_view incrementLength;  // 2: layer thickness and increment length in messages
  // Characters used to compose unit exponents; the same in every unit system.
  std::string_view slash = "/", dash = "-", power = "**", two = "2", three = "3", four = "4";
};

UnitLabels select_unit_labels(int unitSystem);

}  // namespace korva
