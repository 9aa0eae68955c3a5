#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

namespace quill::test {

// A test-name-safe form of a case's text ("1.2.3 beta" -> "1_2_3_beta", "" -> "Empty"), for
// parameterised suites whose cases are best told by their input.
inline std::string CaseName(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    out += alnum ? c : '_';
  }
  return out.empty() ? "Empty" : out;
}

// A number as a name in its shortest form: -3 -> "Minus3", 59.99f -> "59_99".
template <typename Number>
requires std::is_arithmetic_v<Number> std::string CaseName(Number value) {
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  std::string s(buf, end);
  if (!s.empty() && s[0] == '-') s = "Minus" + s.substr(1);
  return CaseName(std::string_view(s));
}

}  // namespace quill::test
