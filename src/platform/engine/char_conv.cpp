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

// The digits (and decimal exponent of the first) of a count-digit decimal that reads back as
// value, the nearest one if any: printf's rounding, or else its neighbour on value's other side
// (near a power of two the nearest can fall just outside what reads back while the next one
// in does not). False when no count-digit decimal reads back as value; digits and exponent
// then hold printf's rounding.
template <typename T>
bool ShortestDigits(T value, int count, std::string& digits, int& exponent) {
  char sci[64];
  std::snprintf(sci, sizeof sci, "%.*e", count - 1, double(value));
  const char* e = std::strchr(sci, 'e');
  exponent = std::atoi(e + 1);
  digits.clear();
  for (const char* p = sci; p != e; ++p) {
    if (*p != '.') digits += *p;
  }
  const T rounded = ReadBack<T>(sci);
  if (rounded == value) return true;
  // One unit in the last digit towards value.
  std::string next = digits;
  int nextExponent = exponent;
  int i = int(next.size()) - 1;
  if (rounded < value) {
    while (i >= 0 && next[size_t(i)] == '9')
      next[size_t(i--)] = '0';
    if (i < 0) {
      next.insert(next.begin(), '1');
      next.pop_back();
      ++nextExponent;
    } else {
      ++next[size_t(i)];
    }
  } else {
    while (i >= 0 && next[size_t(i)] == '0')
      next[size_t(i--)] = '9';
    --next[size_t(i)];  // the first digit is never 0, so the borrow stops
    if (next[0] == '0') {
      next.erase(next.begin());
      next.push_back('9');
      --nextExponent;
    }
  }
  std::string text = next.substr(0, 1) + "." + next.substr(1) + "e" + std::to_string(nextExponent);
  if (ReadBack<T>(text.c_str()) != value) return false;
  digits = next;
  exponent = nextExponent;
  return true;
}

// The shortest round trip: the fewest significant digits that read back as value, laid out as
// printf's %f or %e would, whichever is shorter (%f on a tie).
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
    std::string digits;
    int exponent = 0;
    for (int count = 1; count <= kMaxDigits; ++count) {
      if (ShortestDigits(magnitude, count, digits, exponent)) break;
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
