/*
 * Rounds floating-point values, writes numbers as text, groups their digits and fills numbered
 * placeholders. The functions keep no state between calls. The header's Format turns its arguments
 * into strings, floating-point ones through FormatShortest, and hands them to FormatIndexed.
 * GroupThousands only writes the integer out and leaves sign and separators to GroupDigits.
 */
#include "platform/engine/numbers.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/engine/char_conv.hpp"
#include "platform/engine/log.hpp"

namespace quill {

// nearbyint follows the current floating-point rounding mode, so halves go to even only while that
// is the default, to nearest.
double RoundHalfEven(double value) {
  return std::nearbyint(value);
}

int RoundToInt(float value) {
  // NaN compares false with both limits below, so without this test it would reach the cast, which
  // is undefined for it.
  if (std::isnan(value)) return 0;
  // Rounded in double, where every int is exact, then held to the int range: converting a
  // value outside it is undefined.
  const double rounded = std::nearbyint(static_cast<double>(value));
  if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(rounded);
}

namespace {
template <typename T>
std::string Shortest(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto res = ToChars(buf, buf + sizeof(buf), value);
  return std::string(buf, res.ptr);
}
}  // namespace

std::string FormatShortest(float value) {
  return Shortest(value);
}
std::string FormatShortest(double value) {
  return Shortest(value);
}

std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and takes no
    // argument.
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c == '{') {
      const size_t close = pattern.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view digits = pattern.substr(i + 1, close - i - 1);
        size_t index = 0;
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The number must fill the whole placeholder: "{0:f2}" or "{x}" fails here and is copied
        // through as ordinary text, without a warning.
        if (ec == std::errc() && p == digits.data() + digits.size()) {
          if (index < args.size()) {
            out += args[index];
          } else {
            Log::Warning("Format: no argument for {" + std::string(digits) + "} in \"" +
                         std::string(pattern) + "\"");
            out.append(pattern.substr(i, close - i + 1));
          }
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

std::string GroupThousands(int64_t value, std::string_view separator) {
  return GroupDigits(std::to_string(value), separator);
}

std::string GroupDigits(std::string_view number, std::string_view separator) {
  const size_t start = !number.empty() && number[0] == '-' ? 1 : 0;
  const std::string_view digits = number.substr(start);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return std::string(number);
  std::string out(number.substr(0, start));
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A separator goes in where a multiple of three digits remains: "1234567" gets them at i = 1
    // and i = 4, with 6 and 3 left. The i > 0 test keeps "123456" from starting with one.
    if (i > 0 && (n - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

}  // namespace quill
