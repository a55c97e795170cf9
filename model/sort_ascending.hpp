// The exchange sort of the thrust lists, read from the input or formed from the factored loads.
#pragma once

#include <cstddef>
#include <span>
#include <utility>

namespace korva {

// Sorts into ascending order by exchange sort: each value is swapped with every later value that
// is smaller.
inline void sort_ascending(std::span<double> values) {
  for (size_t d = 0; d + 1 < values.size(); ++d) {
    for (size_t e = d + 1; e < values.size(); ++e) {
      if (values[d] > values[e]) std::swap(values[d], values[e]);
    }
  }
}

}  // namespace korva
