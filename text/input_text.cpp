/*
 * Splits an input text into lines held as views into one kept copy, and reads them either whole or
 * as list-directed values. read_list takes lines in order, pulls tokens from each through
 * TokenScanner and hands each value to store, which parses it by the item's kind. The number
 * parsers drop a leading plus and turn the exponent letter D into E before calling
 * std::from_chars, which accepts neither. is_number_out_of_range repeats those steps to tell a
 * too-large number from a malformed one.
 */
#include "text/input_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace korva {

namespace {

constexpr size_t kLineLength = 256;

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// Cursor over one line that yields list-directed tokens.
class TokenScanner {
 public:
  explicit TokenScanner(std::string_view line) : line_(line) {}

  enum class Next { kValue, kNull, kSlash, kEndOfLine };

  // Finds the next value. kNull is an empty value between two commas (the item keeps its value).
  Next next(std::string& token) {
    skip_blanks();
    if (pos_ >= line_.size()) return Next::kEndOfLine;
    // A comma right after a value is only a separator; a comma with no value before it is a null.
    // Example: in "1,,2" the first comma separates and the second gives kNull, so the items get 1,
    // nothing, then 2.
    if (line_[pos_] == ',') {
      ++pos_;
      if (after_value_) {
        after_value_ = false;
        return next(token);
      }
      return Next::kNull;
    }
    if (line_[pos_] == '/') return Next::kSlash;
    token.clear();
    if (line_[pos_] == '\'' || line_[pos_] == '"') {
      read_quoted(token);
    } else {
      while (pos_ < line_.size() && !is_blank(line_[pos_]) && line_[pos_] != ',' &&
             line_[pos_] != '/') {
        token.push_back(line_[pos_++]);
      }
    }
    after_value_ = true;
    return Next::kValue;
  }

 private:
  void skip_blanks() {
    while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
  }

  // Two quotes in a row stand for one, so 'it''s' gives it's; a string without its closing quote
  // takes the rest of the line.
  void read_quoted(std::string& token) {
    const char quote = line_[pos_++];
    while (pos_ < line_.size()) {
      if (line_[pos_] == quote) {
        if (pos_ + 1 < line_.size() && line_[pos_ + 1] == quote) {
          token.push_back(quote);
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      token.push_back(line_[pos_++]);
    }
  }

  std::string_view line_;
  size_t pos_ = 0;
  bool after_value_ = false;
};

bool store(const ListItem& item, const std::string& token) {
  switch (item.kind) {
    case ListItem::Kind::kInteger:
      return parse_integer_token(token, *static_cast<int32_t*>(item.target));
    case ListItem::Kind::kReal:
      return parse_real_token(token, *static_cast<double*>(item.target));
    case ListItem::Kind::kText:
      *static_cast<std::string*>(item.target) = token.substr(0, item.maxLength);
      return true;
  }
  return false;
}

}  // namespace

void InputText::load(std::string_view content) {
  // The text is copied, so the caller's content need not outlive the lines, which are views into
  // this copy.
  text_.assign(content);
  lines_.clear();
  next_ = 0;
  const std::string_view text = text_;
  lines_.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  size_t start = 0;
  // A final newline adds no empty line and empty content gives no lines, but blank lines inside
  // the text count: "a\r\n\nb" gives a, an empty line, then b.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.push_back(line);
    start = end + 1;
  }
}

void InputText::close() {
  // Assigning empty values, unlike clear, also releases the memory they held.
  lines_ = {};
  text_ = {};
  next_ = 0;
}

bool InputText::read_line(std::string& line) {
  if (at_end()) return false;
  line = lines_[next_++].substr(0, kLineLength);
  return true;
}

ReadResult InputText::read_list(std::initializer_list<ListItem> items) {
  ReadResult result;
  auto item = items.begin();
  std::string token;
  while (item != items.end()) {
    if (at_end()) {
      result.status = ReadStatus::kEndOfFile;
      return result;
    }
    // next_ moves on as soon as a line is taken. Values left on that line are never read, and the
    // next read starts on the following line.
    TokenScanner scanner(lines_[next_++]);
    for (;;) {
      const auto next = scanner.next(token);
      if (next == TokenScanner::Next::kEndOfLine) break;
      // Ends the read with kOk, leaving the remaining items as they were.
      if (next == TokenScanner::Next::kSlash) return result;
      // A null only advances to the next item, which keeps its value.
      if (next == TokenScanner::Next::kValue && !store(*item, token)) {
        result.status = ReadStatus::kBadValue;
        result.offendingToken = token;
        result.offendingIsInteger = item->kind == ListItem::Kind::kInteger;
        return result;
      }
      if (++item == items.end()) return result;
    }
  }
  return result;
}

namespace {

std::string_view without_plus(std::string_view token) {
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  return token;
}

// The real token with the exponent letter D written as E, as the number reader expects.
std::string exponent_as_e(std::string_view token) {
  std::string text(without_plus(token));
  for (char& c : text) {
    if (c == 'D' || c == 'd') c = 'E';
  }
  return text;
}

// Reads a whole real token; kNoNumber when it is not one, kOutOfRange for an overflow.
enum class RealParse { kOk, kNoNumber, kOutOfRange };

RealParse parse_real_text(std::string_view view, double& value) {
  // Keeps out words such as inf or nan, which std::from_chars would otherwise read as numbers.
  if (view.empty() || view.find_first_not_of("0123456789+-.Ee") != std::string_view::npos) {
    return RealParse::kNoNumber;
  }
  const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  if (end != view.data() + view.size()) return RealParse::kNoNumber;
  // Too large or too small for double precision.
  if (error == std::errc::result_out_of_range) return RealParse::kOutOfRange;
  if (error != std::errc{}) return RealParse::kNoNumber;
  // Example: "2D31" becomes 2E31, which is finite but above the limit, so it counts as out of
  // range.
  if (!std::isfinite(value) || std::fabs(value) > kLargestInputMagnitude) {
    return RealParse::kOutOfRange;
  }
  return RealParse::kOk;
}

}  // namespace

bool parse_integer_token(std::string_view token, int32_t& value) {
  token = without_plus(token);
  if (token.empty()) return false;
  int32_t parsed = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), parsed);
  if (error != std::errc{} || end != token.data() + token.size()) return false;
  value = parsed;
  return true;
}

bool parse_real_token(std::string_view token, double& value) {
  double parsed = 0.0;
  if (parse_real_text(exponent_as_e(token), parsed) != RealParse::kOk) return false;
  value = parsed;
  return true;
}

bool is_number_out_of_range(std::string_view token, bool integer) {
  if (integer) {
    token = without_plus(token);
    int64_t wide = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), wide);
    // The empty check is needed because on an empty token end already equals the data's end. A
    // malformed token is not out of range. Example: "3000000000" fits in 64 bits but exceeds
    // INT32_MAX, so the result is true.
    if (token.empty() || end != token.data() + token.size()) return false;
    return error == std::errc::result_out_of_range || wide > INT32_MAX || wide < INT32_MIN;
  }
  double parsed = 0.0;
  return parse_real_text(exponent_as_e(token), parsed) == RealParse::kOutOfRange;
}

}  // namespace korva
