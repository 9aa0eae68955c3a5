/*
 * Compares the portable number reader and writer with the standard library's, which serves as the
 * reference. Two templated helpers run both on the same input, one for text to number and one for
 * number to text, and the tests feed them chosen edge cases and, for writing, random bit patterns.
 * A last test reads a whole number through the public entry point.
 */
#include "platform/engine/char_conv.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace quill {
namespace {

// The portable reader is what the browser build uses for floating-point numbers; here it must
// agree with the desktop's std::from_chars on every input: same stopping point, same error,
// same value.
template <typename T>
void ExpectSameAsStandard(const std::string& text) {
  // Both start from the same odd value, so a reader that reports success without storing anything
  // is noticed.
  T expected = T(-12345), got = T(-12345);
  const char* first = text.data();
  const char* last = first + text.size();
  const auto want = std::from_chars(first, last, expected);
  const auto have = detail::FromCharsPortable(first, last, got);
  EXPECT_EQ(have.ptr - first, want.ptr - first) << '"' << text << '"';
  EXPECT_EQ(have.ec, want.ec) << '"' << text << '"';
  if (want.ec == std::errc{}) {
    // NaN is unequal even to itself, so it needs a check of its own.
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(got)) << '"' << text << '"';
    } else {
      EXPECT_EQ(got, expected) << '"' << text << '"';
    }
  }
}

// Among the cases, "1e" must stop after the 1, a leading plus or space is refused, and "0x10"
// reads as 0. 9007199254740993 is 2^53 + 1, halfway between two doubles, and rounds to the even
// one.
TEST(FromChars, ReadsFloatingPointAsTheStandardLibraryDoes) {
  const char* cases[] = {
      "0",
      "1",
      "-1",
      "3.25",
      "-0.5",
      ".5",
      "5.",
      "1e3",
      "1E-3",
      "2.5e+2",
      "1e",
      "1e+",
      "1ex",
      "12abc",
      "0x1p3",
      "0x10",
      "+1",
      " 1",
      "-",
      ".",
      "-.",
      "",
      "inf",
      "-inf",
      "Infinity",
      "infinit",
      "nan",
      "NaN",
      "nan(123)",
      "nan(",
      "-nan",
      "1e39",
      "1e309",
      "-1e400",
      "3.4028235e38",
      "1.17549435e-38",
      "0.1",
      "123456789012345678901234567890",
      "1.000000059604644775390625",
      "9007199254740993",
      "4.9e-324",
      "1,5",
      "1..2",
      "00012.5",
  };
  for (const char* text : cases) {
    // Each text runs for both types because their ranges differ: 1e39 overflows a float but fits a
    // double.
    ExpectSameAsStandard<float>(text);
    ExpectSameAsStandard<double>(text);
  }
}

template <typename T>
void ExpectSameTextAsStandard(T value) {
  char want[64], have[64];
  const auto w = std::to_chars(want, want + sizeof want, value);
  const auto h = detail::ToCharsPortable(have, have + sizeof have, value);
  ASSERT_EQ(h.ec, std::errc{});
  // Neither writer ends its text with a zero, so the returned pointers mark the ends.
  EXPECT_EQ(std::string(have, h.ptr), std::string(want, w.ptr));
}

// The last double: printf's 16-digit rounding of it reads back as another number, and the
// shortest text is that rounding's neighbour one unit up (found by the fuzz target).
TEST(ToChars, WritesTheShortestRoundTripAsTheStandardLibraryDoes) {
  // The layout must match as well as the digits: the shorter of plain and exponent form wins, so
  // 100 stays "100" while 1e7 becomes "1e+07".
  for (float v : {0.0f,
                  -0.0f,
                  1.0f,
                  -1.0f,
                  0.1f,
                  0.5f,
                  3.25f,
                  100.0f,
                  1e7f,
                  1.5e7f,
                  123456789.0f,
                  1e-5f,
                  1.25e-4f,
                  1e20f,
                  3.4028235e38f,
                  1.17549435e-38f,
                  1e-45f,
                  16777216.0f,
                  std::numeric_limits<float>::infinity(),
                  -std::numeric_limits<float>::infinity()}) {
    ExpectSameTextAsStandard(v);
  }
  for (double v :
       {0.0, 1.0, 0.1, 0.3, 2.0 / 3.0, 1e15, 1e16, 1e17, 1e21, 1e22, 123456.789, 5e-324,
        1.7976931348623157e308, 9007199254740993.0, 1e-7, 0.000123, 7.291122019556398e-304}) {
    ExpectSameTextAsStandard(v);
  }
  // Random bit patterns cover every exponent, including the boundaries of each binade.
  std::mt19937_64 random(2027);
  for (int i = 0; i < 20000; ++i) {
    // One draw serves both types, the double taking all 64 bits and the float the low 32. The
    // fixed seed repeats the same values on every run.
    const uint64_t bits = random();
    float f;
    double d;
    const uint32_t low = uint32_t(bits);
    std::memcpy(&f, &low, sizeof f);
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(f)) ExpectSameTextAsStandard(f);
    if (std::isfinite(d)) ExpectSameTextAsStandard(d);
  }
  // "0.125" takes five characters and the buffer holds four.
  char small[4];
  EXPECT_EQ(detail::ToCharsPortable(small, small + sizeof small, 0.125f).ec,
            std::errc::value_too_large);
}

// Reading stops at the x, so the value is 42 and the pointer stands two characters in, without an
// error.
TEST(FromChars, WholeNumbersGoToTheStandardReader) {
  int value = 0;
  const std::string text = "42x";
  const auto r = FromChars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(r.ptr, text.data() + 2);
  EXPECT_EQ(r.ec, std::errc{});
}

}  // namespace
}  // namespace quill
