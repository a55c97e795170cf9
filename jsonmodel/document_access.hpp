// Checked access to the members of a model document. Every accessor knows the JSON Pointer of
// what it reads, and every failure is a `ModelError` that names it: a wrong JSON type, a missing
// member, a member the object has no place for, a number beyond the engine's range, an unknown
// code or a table longer than the model holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jsonmodel/model_codes.hpp"
#include "jsonmodel/model_document.hpp"

namespace korva::jsonmodel {

// A value of the document with its JSON Pointer ("" for the whole document).
struct Member {
  const Json& value;
  std::string pointer;

  Member item(size_t index) const;
};

[[noreturn]] void fail(int number, std::vector<std::string> lines);
// The pointer as a message shows it: "/" for the whole document.
std::string shown_pointer(std::string_view pointer);
// `pointer` extended by the member name `key` (escaped as JSON Pointer requires).
std::string child_pointer(std::string_view pointer, std::string_view key);

// Values of one JSON type. A real is any number of magnitude up to 1.0E+30; an integer a number
// written without a fraction or exponent that fits in 32 bits; a text a string of at most
// `maxLength` characters on one line.
double as_real(const Member& m);
int32_t as_integer(const Member& m);
bool as_boolean(const Member& m);
std::string as_text(const Member& m, size_t maxLength);
// A code given by its number or its name; anything else is input error `unknownError` naming
// the accepted names. `what` names the code ("section type").
int32_t as_code(const Member& m, CodeList codes, int unknownError, std::string_view what);
// Input error `error` unless lo <= value <= hi; `rule` completes "it must be ...".
void check_range(const Member& m, double value, double lo, double hi, int error,
                 std::string_view rule);

// How many entries a table may have, and the input error for more.
struct Capacity {
  std::string_view what;  // plural noun phrase: "pile sections"
  int most;
  int error;
  int least = 0;
  int errorBelow = kErrorOutOfRange;
};
// The entries of an array member, checked against its capacity.
std::vector<Member> items_of(const Member& m, const Capacity& capacity);

// An object of the document whose members are known in advance: members it has no place for
// are refused when it is opened.
class Fields {
 public:
  Fields(const Member& object, std::string what, const std::vector<std::string_view>& allowed);

  const std::string& pointer() const { return pointer_; }
  bool has(std::string_view key) const;
  Member at(std::string_view key) const;  // required member
  std::optional<Member> find(std::string_view key) const;

  double real(std::string_view key) const { return as_real(at(key)); }
  int32_t integer(std::string_view key) const { return as_integer(at(key)); }
  bool flag(std::string_view key) const { return as_boolean(at(key)); }
  std::string text(std::string_view key, size_t maxLength) const {
    return as_text(at(key), maxLength);
  }
  int32_t code(std::string_view key, CodeList codes, int unknownError,
               std::string_view what) const {
    return as_code(at(key), codes, unknownError, what);
  }
  Fields object(std::string_view key, std::string what,
                const std::vector<std::string_view>& allowed) const {
    return Fields(at(key), std::move(what), allowed);
  }
  std::vector<Member> items(std::string_view key, const Capacity& capacity) const {
    return items_of(at(key), capacity);
  }

 private:
  const Json& json_;
  std::string pointer_;
  std::string what_;
};

}  // namespace korva::jsonmodel
