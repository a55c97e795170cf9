// The input data file as a sequence of lines, and the list-directed reading rules of its
// numeric lines:
//  - values are separated by blanks or by a comma (with optional blanks around it);
//  - integers have no decimal point or exponent; reals may be 12, 12.5, 1.25E1 or 1.25D1;
//  - a read that runs out of values on a line continues on the next line; values left over on
//    the last line used are ignored and the next read starts on a fresh line;
//  - a slash ends the read and leaves the remaining items unchanged;
//  - a text item is one token without blanks or commas, or a quoted string, cut to its length.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace korva {

// One target of a list-directed read.
struct ListItem {
  enum class Kind { kInteger, kReal, kText };
  Kind kind;
  void* target;
  size_t maxLength = 0;  // text items only

  static ListItem integer(int32_t& value) { return {Kind::kInteger, &value}; }
  static ListItem real(double& value) { return {Kind::kReal, &value}; }
  static ListItem text(std::string& value, size_t maxLength) {
    return {Kind::kText, &value, maxLength};
  }
};

enum class ReadStatus { kOk, kEndOfFile, kBadValue };

struct ReadResult {
  ReadStatus status = ReadStatus::kOk;
  std::string offendingToken;       // the token that could not be read as a number
  bool offendingIsInteger = false;  // whether an integer was expected there
};

class InputText {
 public:
  InputText() = default;
  // The lines point into the text, so an input text is neither copied nor moved.
  InputText(const InputText&) = delete;
  InputText& operator=(const InputText&) = delete;

  // Splits the file's text into lines (a trailing carriage return is dropped).
  void load(std::string_view content);
  // Lets go of the text and its lines.
  void close();
  void rewind() { next_ = 0; }
  bool at_end() const { return next_ >= lines_.size(); }
  // 1-based number of the line read last (0 before the first read).
  size_t line_number() const { return next_; }
  // Line `number` (1-based) as the file has it, without its line end; empty past the end.
  std::string_view line_text(size_t number) const {
    return number >= 1 && number <= lines_.size() ? lines_[number - 1] : std::string_view();
  }

  // Reads the next whole line, cut to 256 characters; false at the end of the file.
  bool read_line(std::string& line);
  // One list-directed read into `items`.
  ReadResult read_list(std::initializer_list<ListItem> items);

 private:
  // The file's text kept whole, and its lines as views into it.
  std::string text_;
  std::vector<std::string_view> lines_;
  size_t next_ = 0;
};

// Largest magnitude of a real input value. No pile, soil or load quantity comes near it in any
// unit system, and products of a few such values (areas, inertias, stiffnesses) stay finite in
// double precision, which larger values would not.
inline constexpr double kLargestInputMagnitude = 1.0e30;

// Parses one list-directed value; false when the token is not of the item's kind, or is a
// number out of its range (beyond 32 bits for integers, above kLargestInputMagnitude for reals).
bool parse_integer_token(std::string_view token, int32_t& value);
bool parse_real_token(std::string_view token, double& value);
// True when the token is a well-formed number that lies out of its kind's range.
bool is_number_out_of_range(std::string_view token, bool integer);

}  // namespace korva
