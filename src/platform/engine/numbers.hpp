#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quill {

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4). Values
// beyond the int range, infinities included, give the nearest end of it; NaN gives 0.
int RoundToInt(float value);
double RoundHalfEven(double value);

// Shortest text that reads back to the same value, invariant form ("0.1", "120", "1e+30").
std::string FormatShortest(float value);
std::string FormatShortest(double value);

// Replaces "{0}", "{1}", ... with the arguments; "{{" and "}}" stand for braces. A placeholder
// without an argument is left as written and reported as a warning.
std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args);

// 1234567 with separator "," gives "1,234,567"; negative numbers keep their sign in front.
std::string GroupThousands(int64_t value, std::string_view separator);
// The same grouping of a written whole number of any length ("-1234567", "12345678901234567890"
// as a price's whole part); text that is not a sign and digits comes back as it is.
std::string GroupDigits(std::string_view number, std::string_view separator);

// Invariant-culture text of a value, for building format arguments.
inline std::string ToText(const std::string& s) {
  return s;
}
inline std::string ToText(std::string_view s) {
  return std::string(s);
}
inline std::string ToText(const char* s) {
  return s;
}
inline std::string ToText(float v) {
  return FormatShortest(v);
}
inline std::string ToText(double v) {
  return FormatShortest(v);
}
template <typename T>
requires std::is_integral_v<T> std::string ToText(T v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "true" : "false";
  } else {
    return std::to_string(v);
  }
}

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return FormatIndexed(pattern, std::vector<std::string>{ToText(args)...});
}

}  // namespace quill
