// A JSON text written as it goes, without a tree: for documents of many numbers (a run's results)
// that would otherwise be built as nlohmann::json values only to be dumped and freed. The text is
// laid out as nlohmann::json's dump lays it out (compact, or indented by a number of spaces, with
// the same escapes), numbers as the shortest decimal that reads back to the same double, so a
// reader sees the same document either way.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace korva::viewer {

class JsonWriter {
 public:
  // What a string that is not valid UTF-8 does: the invalid bytes become U+FFFD, or the writer
  // throws nlohmann::json's type_error, as its dump would.
  enum class InvalidUtf8 { kReplace, kThrow };

  // Appends to `out`; `indent` < 0 writes compact text, otherwise one value per line.
  explicit JsonWriter(std::string& out, int indent = -1,
                      InvalidUtf8 invalidUtf8 = InvalidUtf8::kReplace);

  JsonWriter& begin_object();
  JsonWriter& end_object();
  JsonWriter& begin_array();
  JsonWriter& end_array();
  // The name of the next member of the object being written; the value follows.
  JsonWriter& key(std::string_view name);

  JsonWriter& null();
  JsonWriter& boolean(bool value);
  JsonWriter& integer(int64_t value);
  // A double; a value that is not finite is written null.
  JsonWriter& number(double value);
  JsonWriter& string(std::string_view text);
  // An array of doubles.
  JsonWriter& numbers(const std::vector<double>& values);
  // A value held as a tree, written in place.
  JsonWriter& tree(const nlohmann::ordered_json& value);

 private:
  void begin_value();
  void open(char bracket);
  void close(char bracket);
  void new_line(size_t depth);
  void write_escaped(std::string_view text);
  // The string as nlohmann::json writes it, in place of what was written from `mark` on.
  void write_through_nlohmann(std::string_view text, size_t mark);

  std::string& out_;
  int indent_;
  InvalidUtf8 invalidUtf8_;
  std::vector<bool> hasMembers_;  // per open object or array: something written in it yet
  bool afterKey_ = false;
};

}  // namespace korva::viewer
