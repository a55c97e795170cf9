// A text of at most N characters held in place, so that records holding texts stay plain data
// (copied byte for byte, and empty when all their bytes are zero).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace korva {

template <std::size_t N>
struct FixedText {
  std::array<char, N> chars{};
  std::size_t length = 0;

  // Keeps the first N characters of `text`.
  FixedText& operator=(std::string_view text) {
    length = std::min(text.size(), N);
    std::copy_n(text.data(), length, chars.data());
    return *this;
  }
  std::string_view view() const { return {chars.data(), length}; }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  bool empty() const { return length == 0; }
  std::size_t size() const { return length; }
  void clear() { length = 0; }

  friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const FixedText& a, const char* b) { return a.view() == b; }
  friend std::ostream& operator<<(std::ostream& out, const FixedText& text) {
    return out << text.view();
  }
};

}  // namespace korva
