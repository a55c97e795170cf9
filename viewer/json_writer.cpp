#include "viewer/json_writer.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

#include "viewer/decimal_text.hpp"

namespace korva::viewer {

namespace {

using Json = nlohmann::ordered_json;

char hex_digit(unsigned value) {
  return "0123456789abcdef"[value & 0xF];
}

// The escape of an ASCII character that JSON strings cannot hold as it is; 0 for one they can.
char short_escape(unsigned char c) {
  switch (c) {
    case '"':
      return '"';
    case '\\':
      return '\\';
    case '\b':
      return 'b';
    case '\t':
      return 't';
    case '\n':
      return 'n';
    case '\f':
      return 'f';
    case '\r':
      return 'r';
    default:
      return 0;
  }
}

bool is_special(unsigned char c) {
  return c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
}

// Whether any of the eight bytes of `word` is a control character, a quote, a backslash or not
// ASCII (the classic test for a zero byte, on the word and on its differences from '"' and '\').
bool has_special_byte(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  const auto has_zero = [](uint64_t w) { return (w - kOnes) & ~w & kHighs; };
  const uint64_t below_space = (word - kOnes * 0x20) & ~word & kHighs;
  return (below_space | has_zero(word ^ (kOnes * '"')) | has_zero(word ^ (kOnes * '\\')) |
          (word & kHighs)) != 0;
}

// The place of the first byte at or after `at` that is not plain printable ASCII, eight bytes at a
// time; the size of `text` when there is none.
size_t next_special_byte(std::string_view text, size_t at) {
  for (; at + 8 <= text.size(); at += 8) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + at, 8);
    if (has_special_byte(word)) break;
  }
  while (at < text.size() && !is_special(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

bool is_continuation(std::string_view text, size_t at, unsigned char low = 0x80,
                     unsigned char high = 0xBF) {
  if (at >= text.size()) return false;
  const auto c = static_cast<unsigned char>(text[at]);
  return c >= low && c <= high;
}

// The length of the well-formed UTF-8 sequence that starts at `at` (a byte from 0x80 up), or 0:
// no overlong forms, no surrogates, nothing beyond U+10FFFF.
size_t utf8_sequence_length(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead >= 0xC2 && lead <= 0xDF) return is_continuation(text, at + 1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    return is_continuation(text, at + 1, low, high) && is_continuation(text, at + 2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    return is_continuation(text, at + 1, low, high) && is_continuation(text, at + 2) &&
                   is_continuation(text, at + 3)
               ? 4
               : 0;
  }
  return 0;
}

}  // namespace

JsonWriter::JsonWriter(std::string& out, int indent, InvalidUtf8 invalidUtf8)
    : out_(out), indent_(indent), invalidUtf8_(invalidUtf8) {}

void JsonWriter::new_line(size_t depth) {
  out_ += '\n';
  out_.append(depth * static_cast<size_t>(indent_), ' ');
}

void JsonWriter::begin_value() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (hasMembers_.empty()) return;
  if (hasMembers_.back()) out_ += ',';
  hasMembers_.back() = true;
  if (indent_ >= 0) new_line(hasMembers_.size());
}

void JsonWriter::open(char bracket) {
  begin_value();
  out_ += bracket;
  hasMembers_.push_back(false);
}

void JsonWriter::close(char bracket) {
  const bool hadMembers = hasMembers_.back();
  hasMembers_.pop_back();
  if (hadMembers && indent_ >= 0) new_line(hasMembers_.size());
  out_ += bracket;
}

JsonWriter& JsonWriter::begin_object() {
  open('{');
  return *this;
}

JsonWriter& JsonWriter::end_object() {
  close('}');
  return *this;
}

JsonWriter& JsonWriter::begin_array() {
  open('[');
  return *this;
}

JsonWriter& JsonWriter::end_array() {
  close(']');
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  begin_value();
  write_escaped(name);
  out_ += indent_ >= 0 ? ": " : ":";
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::null() {
  begin_value();
  out_ += "null";
  return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
  begin_value();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::integer(int64_t value) {
  begin_value();
  char text[24];
  out_.append(text, std::to_chars(text, text + sizeof text, value).ptr);
  return *this;
}

JsonWriter& JsonWriter::number(double value) {
  begin_value();
  if (!std::isfinite(value)) {
    out_ += "null";
    return *this;
  }
  char text[kJsonDoubleRoom];
  out_.append(text, write_json_double(value, text));
  return *this;
}

// Written in place, with room made once for the longest text every number could take.
JsonWriter& JsonWriter::numbers(const std::vector<double>& values) {
  begin_array();
  if (values.empty()) return end_array();
  const size_t depth = hasMembers_.size();
  const size_t lineStart = indent_ >= 0 ? 1 + depth * static_cast<size_t>(indent_) : 0;
  const size_t start = out_.size();
  out_.resize(start + values.size() * (1 + lineStart + kJsonDoubleRoom));
  char* at = out_.data() + start;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) *at++ = ',';
    if (lineStart > 0) {
      *at = '\n';
      std::memset(at + 1, ' ', lineStart - 1);
      at += lineStart;
    }
    if (std::isfinite(values[i])) {
      at = write_json_double(values[i], at);
    } else {
      std::memcpy(at, "null", 4);
      at += 4;
    }
  }
  out_.resize(static_cast<size_t>(at - out_.data()));
  hasMembers_.back() = true;
  return end_array();
}

JsonWriter& JsonWriter::string(std::string_view text) {
  begin_value();
  write_escaped(text);
  return *this;
}

// The string in quotes. Well-formed UTF-8 is copied as it is; a string with any other byte goes
// through nlohmann::json's serializer, which replaces such bytes or throws.
void JsonWriter::write_escaped(std::string_view text) {
  const size_t mark = out_.size();
  out_ += '"';
  size_t start = 0;
  for (size_t i = next_special_byte(text, 0); i < text.size(); i = next_special_byte(text, i + 1)) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const size_t length = utf8_sequence_length(text, i);
      if (length == 0) return write_through_nlohmann(text, mark);
      i += length - 1;
      continue;
    }
    out_.append(text.data() + start, i - start);
    start = i + 1;
    char escape[6] = {'\\', short_escape(c)};
    if (escape[1] != 0) {
      out_.append(escape, 2);
    } else {
      const char code[] = {'u', '0', '0', hex_digit(c >> 4u), hex_digit(c)};
      std::memcpy(escape + 1, code, sizeof code);
      out_.append(escape, sizeof escape);
    }
  }
  out_.append(text.data() + start, text.size() - start);
  out_ += '"';
}

void JsonWriter::write_through_nlohmann(std::string_view text, size_t mark) {
  out_.resize(mark);
  const auto handler = invalidUtf8_ == InvalidUtf8::kReplace ? Json::error_handler_t::replace
                                                             : Json::error_handler_t::strict;
  out_ += Json(std::string(text)).dump(-1, ' ', false, handler);
}

JsonWriter& JsonWriter::tree(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object:
      begin_object();
      for (auto member = value.begin(); member != value.end(); ++member) {
        key(member.key()).tree(member.value());
      }
      return end_object();
    case Json::value_t::array:
      begin_array();
      for (const Json& element : value) tree(element);
      return end_array();
    case Json::value_t::string:
      return string(value.get_ref<const std::string&>());
    case Json::value_t::boolean:
      return boolean(value.get<bool>());
    case Json::value_t::number_integer:
      return integer(value.get<int64_t>());
    case Json::value_t::number_float:
      return number(value.get<double>());
    case Json::value_t::number_unsigned: {
      begin_value();
      char text[24];
      out_.append(text, std::to_chars(text, text + sizeof text, value.get<uint64_t>()).ptr);
      return *this;
    }
    case Json::value_t::null:
      return null();
    default:  // binary values and discarded ones: never in a results document
      begin_value();
      out_ += value.dump();
      return *this;
  }
}

}  // namespace korva::viewer
