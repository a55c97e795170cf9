/*
 * Reads rows that hold a single value, checks counts against the model's capacities and converts
 * SI millimetre input; each failed check ends the run with an input error. read_count and
 * read_dimension_row combine a row read with these checks.
 */
#include "input/section_rows.hpp"

#include <fmt/format.h>

#include "input/input_context.hpp"
#include "input/section_reading.hpp"

namespace korva {

void check_count(InputContext& in, long long count, const CountRule& rule) {
  // Negative counts are caught first with their own error, whatever the rule's error is; the long
  // long parameter lets callers pass the product of two counts.
  if (count < 0) {
    fail_with_input_error(
        in.diagnostics, kErrorNegativeCount,
        {fmt::format("Problem:  The number of {} is {}; a number of entries cannot be negative.",
                     rule.what, count),
         "Solution: Enter zero or a positive number of entries."});
  }
  if (count > rule.capacity) {
    fail_with_input_error(
        in.diagnostics, rule.error,
        {fmt::format("Problem:  The number of {} is {}, more than the limit of {}.", rule.what,
                     count, rule.capacity),
         fmt::format("Solution: Reduce the number of {} to {} or less.", rule.what,
                     rule.capacity)});
  }
}

int32_t read_count(InputContext& in, const CountRule& rule) {
  const int32_t count = read_integer_row(in);
  check_count(in, count, rule);
  return count;
}

double read_real_row(InputContext& in) {
  double value = 0.0;
  read_values(in, {ListItem::real(value)});
  return value;
}

int32_t read_integer_row(InputContext& in) {
  int32_t value = 0;
  read_values(in, {ListItem::integer(value)});
  return value;
}

double from_si_millimetres(const InputContext& in, double value, double factor) {
  // With SI units, 25.4 becomes 0.0254 at the default factor of 1000 and 500 becomes 0.0005 at a
  // factor of 1e6; other unit systems return the value unchanged.
  return in.model.options.unitSystem == kSi ? value / factor : value;
}

double read_dimension_row(InputContext& in) {
  return from_si_millimetres(in, read_real_row(in));
}

void fail_unknown_code(InputContext& in, std::string_view problem, std::string_view valid) {
  fail_with_input_error(in.diagnostics, kErrorUnknownCode,
                        {fmt::format("Problem:  {}", problem), fmt::format("Solution: {}", valid)});
}

}  // namespace korva
