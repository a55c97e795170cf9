#include "report/fields.hpp"

#include <fmt/format.h>

#include <cmath>

namespace korva {

namespace {
std::string fit(std::string text, int width) {
  if (width <= 0) return text;
  const auto w = static_cast<size_t>(width);
  if (text.size() > w) return std::string(w, '*');
  return std::string(w - text.size(), ' ') + text;
}
}  // namespace

std::string integer_field(long long value, int width) {
  return fit(fmt::format("{}", value), width);
}

std::string fixed_field(double value, int width, int decimals) {
  if (std::isnan(value)) return fit("NaN", width);
  if (value == 0.0) value = 0.0;  // no "-0.000"
  std::string text = fmt::format("{:.{}f}", value, decimals);
  if (text.starts_with("-") && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return fit(std::move(text), width);
}

std::string exponent_field(double value, int width, int decimals) {
  if (std::isnan(value)) return fit("NaN", width);
  if (value == 0.0) value = 0.0;
  return fit(fmt::format("{:.{}E}", value, decimals), width);
}

std::string padded(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string_view trim_right(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

std::string& pad_to_column(std::string& text, size_t column) {
  if (column > 0 && text.size() < column - 1) text.resize(column - 1, ' ');
  return text;
}

}  // namespace korva
