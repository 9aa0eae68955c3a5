#include "platform/engine/char_conv.hpp"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace quill::detail {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool StartsWithWord(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p) {
    if (p == last || std::tolower(static_cast<unsigned char>(*p)) != *word) return false;
  }
  return true;
}

// The length of the longest prefix of [first, last) that from_chars' general format takes:
// [-] then digits with an optional point and exponent, or "inf"/"infinity"/"nan".
size_t NumberLength(const char* first, const char* last) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (StartsWithWord(p, last, "infinity")) return size_t(p - first) + 8;
  if (StartsWithWord(p, last, "inf")) return size_t(p - first) + 3;
  if (StartsWithWord(p, last, "nan")) {
    p += 3;
    // "nan(chars)" keeps its chars; an unclosed bracket is not part of the number.
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_'))
        ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    return size_t(p - first);
  }
  size_t mantissa = 0;
  while (p != last && IsDigit(*p))
    ++p, ++mantissa;
  if (p != last && *p == '.') {
    ++p;
    while (p != last && IsDigit(*p))
      ++p, ++mantissa;
  }
  if (mantissa == 0) return 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    if (e != last && (*e == '+' || *e == '-')) ++e;
    if (e != last && IsDigit(*e)) {
      while (e != last && IsDigit(*e))
        ++e;
      p = e;
    }
  }
  return size_t(p - first);
}

template <typename T, typename Parse>
std::from_chars_result Read(const char* first, const char* last, T& value, Parse parse) {
  const size_t n = NumberLength(first, last);
  if (n == 0) return {first, std::errc::invalid_argument};
  // strtod wants a terminated text and stops where the number does, as checked above.
  const std::string text(first, n);
  errno = 0;
  char* end = nullptr;
  const T parsed = parse(text.c_str(), &end);
  // strtod also says ERANGE for a tiny number it could still hold (a subnormal one);
  // from_chars only for what overflows or underflows to zero.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) {
    return {first + n, std::errc::result_out_of_range};
  }
  value = parsed;
  return {first + n, std::errc{}};
}

template <typename T>
T ReadBack(const char* text) {
  if constexpr (std::is_same_v<T, float>) {
    return std::strtof(text, nullptr);
  } else {
    return std::strtod(text, nullptr);
  }
}

// The shortest round trip: the fewest significant digits that printf rounds to and that read
// back as value, laid out as printf's %f or %e would, whichever is shorter (%f on a tie).
template <typename T>
std::to_chars_result Shortest(char* first, char* last, T value) {
  std::string out;
  if (std::signbit(value)) out += '-';
  const T magnitude = std::fabs(value);
  if (std::isinf(magnitude)) {
    out += "inf";
  } else if (std::isnan(magnitude)) {
    out += "nan";
  } else if (magnitude == 0) {
    out += '0';
  } else {
    constexpr int kMaxDigits = std::is_same_v<T, float> ? 9 : 17;
    char sci[64];
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
      std::snprintf(sci, sizeof sci, "%.*e", digits - 1, double(magnitude));
      if (ReadBack<T>(sci) == magnitude) break;
    }
    // sci is "d.ddde[+-]XX": its digits without trailing zeros, and the decimal exponent.
    const char* e = std::strchr(sci, 'e');
    const int exponent = std::atoi(e + 1);
    std::string digits;
    for (const char* p = sci; p != e; ++p) {
      if (*p != '.') digits += *p;
    }
    while (digits.size() > 1 && digits.back() == '0')
      digits.pop_back();
    const int n = int(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += '.' + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp;

    std::string fixed;
    if (exponent >= 0) {
      if (n <= exponent + 1) {
        // A whole number in fixed form is written out exactly, as the standard's does (its
        // length is the same as the shortest digits padded with zeros).
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", double(magnitude));
        fixed = whole;
      } else {
        fixed = digits.substr(0, size_t(exponent + 1)) + '.' + digits.substr(size_t(exponent + 1));
      }
    } else {
      fixed = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    }
    out += fixed.size() <= scientific.size() ? fixed : scientific;
  }
  if (out.size() > size_t(last - first)) return {last, std::errc::value_too_large};
  std::memcpy(first, out.data(), out.size());
  return {first + out.size(), std::errc{}};
}

}  // namespace

std::to_chars_result ToCharsPortable(char* first, char* last, float value) {
  return Shortest(first, last, value);
}

std::to_chars_result ToCharsPortable(char* first, char* last, double value) {
  return Shortest(first, last, value);
}

std::from_chars_result FromCharsPortable(const char* first, const char* last, float& value) {
  return Read(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}

std::from_chars_result FromCharsPortable(const char* first, const char* last, double& value) {
  return Read(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}

}  // namespace quill::detail
