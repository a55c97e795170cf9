#include "input/section_rows.hpp"

#include <fmt/format.h>

#include "input/section_reading.hpp"
#include "run/run.hpp"

namespace korva {

void check_count(Run& run, long long count, const CountRule& rule) {
  if (count < 0) {
    fail_input_with_text(
        run, kErrorNegativeCount,
        {fmt::format("Problem:  The number of {} is {}; a number of entries cannot be negative.",
                     rule.what, count),
         "Solution: Enter zero or a positive number of entries."});
  }
  if (count > rule.capacity) {
    fail_input_with_text(
        run, rule.error,
        {fmt::format("Problem:  The number of {} is {}, more than the limit of {}.", rule.what,
                     count, rule.capacity),
         fmt::format("Solution: Reduce the number of {} to {} or less.", rule.what,
                     rule.capacity)});
  }
}

int32_t read_count(Run& run, const CountRule& rule) {
  const int32_t count = read_integer_row(run);
  check_count(run, count, rule);
  return count;
}

double read_real_row(Run& run) {
  double value = 0.0;
  read_values(run, {ListItem::real(value)});
  return value;
}

int32_t read_integer_row(Run& run) {
  int32_t value = 0;
  read_values(run, {ListItem::integer(value)});
  return value;
}

double from_si_millimetres(const Run& run, double value, double factor) {
  return run.model.options.unitSystem == kSi ? value / factor : value;
}

double read_dimension_row(Run& run) {
  return from_si_millimetres(run, read_real_row(run));
}

void fail_unknown_code(Run& run, std::string_view problem, std::string_view valid) {
  fail_input_with_text(run, kErrorUnknownCode,
                       {fmt::format("Problem:  {}", problem), fmt::format("Solution: {}", valid)});
}

}  // namespace korva
