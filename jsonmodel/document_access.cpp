/*
 * Implements checked reads of a JSON model document. Each Member pairs a value with its JSON
 * Pointer. Fields wraps an object: it refuses unknown keys when it is built, then hands out child
 * Members through at, find and items. The as_* functions check each value's JSON type and range.
 * Every failure goes through fail, which throws a ModelError whose lines are a "Problem:" and a
 * "Solution:" naming the pointer. Values shown in messages are cut to 40 characters.
 */
#include "jsonmodel/document_access.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "input/section_reading.hpp"
#include "text/input_text.hpp"

namespace korva::jsonmodel {

namespace {

constexpr size_t kShownLength = 40;

// The value as a message shows it: short JSON text.
std::string shown_value(const Json& value) {
  std::string text = value.dump();
  // A dump longer than the limit keeps its first 40 characters plus "..."; for example, a
  // 50-character array text becomes 43 characters.
  if (text.size() > kShownLength) text = text.substr(0, kShownLength) + "...";
  return text;
}

std::string json_kind(const Json& value) {
  // The order of the tests matters: integers are tested before other numbers, so 3 reads "the
  // integer 3" and 3.5 reads "the number 3.5". Arrays and objects are named without their
  // contents.
  if (value.is_number_integer()) return "the integer " + shown_value(value);
  if (value.is_number()) return "the number " + shown_value(value);
  if (value.is_string()) return "the string " + shown_value(value);
  if (value.is_boolean()) return "the value " + shown_value(value);
  if (value.is_null()) return "null";
  if (value.is_array()) return "an array";
  return "an object";
}

[[noreturn]] void fail_type(const Member& m, std::string_view expected) {
  const std::string at = shown_pointer(m.pointer);
  fail(kErrorWrongType,
       {fmt::format("Problem:  {} is {}; it must be {}.", at, json_kind(m.value), expected),
        fmt::format("Solution: Write {} as {}.", at, expected)});
}

// Joins each code as "name" (number), with a comma only between entries; for example, two codes a
// = 1 and b = 2 give "a" (1), "b" (2).
std::string names_of(CodeList codes) {
  std::string names;
  for (const CodeName& c : codes) {
    names += fmt::format("{}\"{}\" ({})", names.empty() ? "" : ", ", c.name, c.code);
  }
  return names;
}

}  // namespace

// what() returns the first message line, or "input error" when no lines are given. The number is
// kept for key().
ModelError::ModelError(int number, std::vector<std::string> lines)
    : std::runtime_error(lines.empty() ? std::string("input error") : lines.front()),
      number_(number),
      lines_(std::move(lines)) {}

std::string ModelError::key() const {
  // The number is zero-padded to five digits, so error 95 gives "INP00095".
  return fmt::format("INP{:05d}", number_);
}

Member Member::item(size_t index) const {
  // Array elements extend the pointer with their index: element 2 of "/sections" is "/sections/2",
  // and element 0 of the whole document is "/0".
  return {value[index], pointer + "/" + std::to_string(index)};
}

void fail(int number, std::vector<std::string> lines) {
  throw ModelError(number, std::move(lines));
}

std::string shown_pointer(std::string_view pointer) {
  return pointer.empty() ? std::string("/") : std::string(pointer);
}

std::string child_pointer(std::string_view pointer, std::string_view key) {
  // Each character is escaped separately, '~' as "~0" and '/' as "~1", so the key "a/b~c" becomes
  // "a~1b~0c". A key that already holds "~1" becomes "~01" and stays unambiguous.
  std::string escaped;
  for (const char c : key) {
    if (c == '~') {
      escaped += "~0";
    } else if (c == '/') {
      escaped += "~1";
    } else {
      escaped += c;
    }
  }
  return std::string(pointer) + "/" + escaped;
}

double as_real(const Member& m) {
  if (!m.value.is_number()) fail_type(m, "a number");
  const double value = m.value.get<double>();
  // NaN and infinities fail the isfinite test. Finite values above kLargestInputMagnitude, such as
  // 1.0E+31 against the stated 1.0E+30 limit, get the out-of-range error too.
  if (std::isfinite(value) && std::fabs(value) <= kLargestInputMagnitude) return value;
  fail(kErrorNumberOutOfRange,
       {fmt::format("Problem:  {} is {}, out of range.", shown_pointer(m.pointer),
                    shown_value(m.value)),
        "Solution: Write a value of magnitude up to 1.0E+30, and a vanishing one as 0."});
}

int32_t as_integer(const Member& m) {
  if (!m.value.is_number_integer()) fail_type(m, "an integer (a number without a fraction)");
  // Unsigned JSON integers are compared as uint64_t, so a value above the int64_t range is never
  // converted before the test. For example, 3000000000 fails and -5 passes.
  const bool fits = m.value.is_number_unsigned()
                        ? m.value.get<uint64_t>() <= std::numeric_limits<int32_t>::max()
                        : m.value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                              m.value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
  if (fits) return static_cast<int32_t>(m.value.get<int64_t>());
  fail(kErrorNumberOutOfRange,
       {fmt::format("Problem:  {} is {}, out of range.", shown_pointer(m.pointer),
                    shown_value(m.value)),
        "Solution: Write an integer between -2147483648 and 2147483647; counts are far "
        "smaller."});
}

bool as_boolean(const Member& m) {
  if (!m.value.is_boolean()) fail_type(m, "true or false");
  return m.value.get<bool>();
}

// A text of the model becomes a line of the keyword text and of the report, which hold no
// control characters but the tab: an escaped one (such as \u007f) is refused here, where the
// member can be named, rather than when the converted text is read back.
namespace {
void fail_on_control_character(const Member& m, std::string_view text) {
  const auto control = std::find_if(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Tab is the only character below 0x20 allowed; DEL (0x7F) is also refused and reported by its
    // decimal code, 127.
    return (byte < 0x20 && byte != '\t') || byte == 0x7F;
  });
  if (control == text.end()) return;
  fail(kErrorOutOfRange,
       {fmt::format("Problem:  {} is {}; it holds a control character (code {}), which a text "
                    "of the model cannot hold.",
                    shown_pointer(m.pointer), shown_value(m.value),
                    static_cast<int>(static_cast<unsigned char>(*control))),
        fmt::format("Solution: Remove the control character from {}.", shown_pointer(m.pointer))});
}
}  // namespace

std::string as_text(const Member& m, size_t maxLength) {
  if (!m.value.is_string()) fail_type(m, "a string");
  std::string text = m.value.get<std::string>();
  // The explicit length 3 keeps the NUL in the search set, because a bare literal would end at it.
  // Length is counted in bytes, so a multibyte UTF-8 character uses more than one of maxLength.
  const bool oneLine = text.find_first_of(std::string_view("\n\r\0", 3)) == std::string::npos;
  if (oneLine && text.size() <= maxLength) {
    // Multi-line and overlong texts fail first with the one-line message. Only texts that pass
    // that test are searched for other control characters.
    fail_on_control_character(m, text);
    return text;
  }
  fail(kErrorOutOfRange,
       {fmt::format("Problem:  {} is {}; it must be one line of at most {} characters.",
                    shown_pointer(m.pointer), shown_value(m.value), maxLength),
        fmt::format("Solution: Shorten {} to one line of {} characters or less.",
                    shown_pointer(m.pointer), maxLength)});
}

int32_t as_code(const Member& m, CodeList codes, int unknownError, std::string_view what) {
  std::optional<int32_t> code;
  // A string must match a name in codes. An integer must fit in 32 bits and be a listed code. Any
  // other JSON type is a type error. Both failures name every accepted code.
  if (m.value.is_string()) {
    code = code_of_name(codes, m.value.get<std::string>());
  } else if (m.value.is_number_integer()) {
    const int64_t number = m.value.get<int64_t>();
    if (number >= std::numeric_limits<int32_t>::min() &&
        number <= std::numeric_limits<int32_t>::max() &&
        name_of_code(codes, static_cast<int32_t>(number))) {
      code = static_cast<int32_t>(number);
    }
  } else {
    fail_type(m, fmt::format("the name or the number of a {}", what));
  }
  if (code) return *code;
  fail(unknownError, {fmt::format("Problem:  {} is {}, which is not a {}.",
                                  shown_pointer(m.pointer), shown_value(m.value), what),
                      fmt::format("Solution: Use one of {}.", names_of(codes))});
}

void check_range(const Member& m, double value, double lo, double hi, int error,
                 std::string_view rule) {
  // Both bounds are inclusive. A NaN value fails both comparisons and is refused.
  if (value >= lo && value <= hi) return;
  fail(error, {fmt::format("Problem:  {} is {}; it must be {}.", shown_pointer(m.pointer),
                           shown_value(m.value), rule),
               fmt::format("Solution: Correct {}.", shown_pointer(m.pointer))});
}

std::vector<Member> items_of(const Member& m, const Capacity& capacity) {
  if (!m.value.is_array()) fail_type(m, "an array");
  const size_t count = m.value.size();
  const std::string at = shown_pointer(m.pointer);
  // The upper limit is checked before the lower one. With least left at 0, an empty array gives an
  // empty vector, and a short array fails with errorBelow.
  if (count > static_cast<size_t>(capacity.most)) {
    fail(capacity.error, {fmt::format("Problem:  {} has {} {}, more than the limit of {}.", at,
                                      count, capacity.what, capacity.most),
                          fmt::format("Solution: Reduce the number of {} to {} or less.",
                                      capacity.what, capacity.most)});
  }
  if (count < static_cast<size_t>(capacity.least)) {
    fail(
        capacity.errorBelow,
        {fmt::format("Problem:  {} has {} {}, fewer than the least number, {}.", at, count,
                     capacity.what, capacity.least),
         fmt::format("Solution: Give {} to {} {}.", capacity.least, capacity.most, capacity.what)});
  }
  std::vector<Member> items;
  items.reserve(count);
  for (size_t k = 0; k < count; ++k) items.push_back(m.item(k));
  return items;
}

Fields::Fields(const Member& object, std::string what, const std::vector<std::string_view>& allowed)
    : json_(object.value), pointer_(object.pointer), what_(std::move(what)) {
  // Every key is checked against allowed when the object is opened, by exact and case-sensitive
  // comparison. The first unknown key fails and lists all allowed names, so later accessors see
  // only known members.
  if (!json_.is_object()) fail_type(object, "an object (" + what_ + ")");
  for (const auto& [key, value] : json_.items()) {
    bool known = false;
    for (const std::string_view name : allowed) known = known || name == key;
    if (known) continue;
    std::string members;
    for (const std::string_view name : allowed) {
      members += fmt::format("{}\"{}\"", members.empty() ? "" : ", ", name);
    }
    fail(kErrorUnknownMember,
         {fmt::format("Problem:  {} is not a member of {}.", child_pointer(pointer_, key), what_),
          fmt::format("Solution: Remove it or correct its name; the members of {} are {}.", what_,
                      members)});
  }
}

bool Fields::has(std::string_view key) const {
  // Reports presence only: a member that is present but null still counts.
  return json_.contains(key);
}

Member Fields::at(std::string_view key) const {
  const auto found = json_.find(key);
  // A missing member fails with the pointer it would have had, for example "/model/sections" for
  // key "sections" under "/model".
  if (found != json_.end()) return {*found, child_pointer(pointer_, key)};
  fail(kErrorMissingMember,
       {fmt::format("Problem:  {} is missing: {} has no member \"{}\".",
                    child_pointer(pointer_, key), what_, key),
        fmt::format("Solution: Add \"{}\" to {}.", key, shown_pointer(pointer_))});
}

std::optional<Member> Fields::find(std::string_view key) const {
  const auto found = json_.find(key);
  // Unlike at, an absent optional member is not an error; it yields nullopt.
  if (found == json_.end()) return std::nullopt;
  return Member{*found, child_pointer(pointer_, key)};
}

}  // namespace korva::jsonmodel
