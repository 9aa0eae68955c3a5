#pragma once

#include <charconv>
#include <system_error>
#include <type_traits>

namespace quill {

// std::from_chars and std::to_chars for every number type. The browser build's standard
// library (emscripten's libc++) has neither for floating-point numbers; there these do the
// same work. Reading: no leading space or plus sign, no hexadecimal, "inf" and "nan" accepted,
// the longest number that fits taken, out of range reported as such. Writing: the shortest
// text that reads back as the same number, fixed or scientific, whichever is shorter.
namespace detail {
std::from_chars_result FromCharsPortable(const char* first, const char* last, float& value);
std::from_chars_result FromCharsPortable(const char* first, const char* last, double& value);
std::to_chars_result ToCharsPortable(char* first, char* last, float value);
std::to_chars_result ToCharsPortable(char* first, char* last, double value);
}  // namespace detail

template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if !defined(__cpp_lib_to_chars)
  if constexpr (std::is_floating_point_v<T>) {
    return detail::FromCharsPortable(first, last, value);
  } else
#endif
  {
    return std::from_chars(first, last, value);
  }
}

template <typename T>
std::to_chars_result ToChars(char* first, char* last, T value) {
#if !defined(__cpp_lib_to_chars)
  if constexpr (std::is_floating_point_v<T>) {
    return detail::ToCharsPortable(first, last, value);
  } else
#endif
  {
    return std::to_chars(first, last, value);
  }
}

}  // namespace quill
