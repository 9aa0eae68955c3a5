/*
 * Table-driven checks of number and date text: rounding to int, shortest decimal form, indexed
 * placeholders, digit grouping and DateTime parsing. The tables lean towards the edges, such as
 * ties, NaN, the ends of the integer ranges and malformed dates. Messages logged by the formatter
 * are read back through LogCapture.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/date_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/numbers.hpp"

namespace quill {
namespace {

TEST(Numbers, RoundsHalvesToEven) {
  // A tie goes to the even neighbour, so 1.5 and 2.5 both give 2 while 3.5 gives 4. The values
  // just beside 2.5 show that the rule applies to exact ties and not near them.
  const std::pair<float, int> cases[] = {{0.5f, 0},    {1.5f, 2},   {2.5f, 2},   {3.5f, 4},
                                         {-0.5f, 0},   {-1.5f, -2}, {-2.5f, -2}, {2.4999f, 2},
                                         {2.5001f, 3}, {59.5f, 60}, {60.5f, 60}};
  for (const auto& [in, out] : cases)
    EXPECT_EQ(RoundToInt(in), out) << in;
}

TEST(Numbers, RoundToIntHoldsToTheIntRangeAndTakesNaNAsZero) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const float inf = std::numeric_limits<float>::infinity();
  // Converting a float outside the int range is undefined behaviour in C++, so the limits have to
  // be tested before the cast. Floats just below 2^31 are 128 apart, which makes 2147483520 the
  // last one that fits.
  const std::pair<float, int> cases[] = {
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {-std::numeric_limits<float>::quiet_NaN(), 0},
      {inf, kMax},
      {-inf, kMin},
      {3e9f, kMax},
      {-3e9f, kMin},
      {2147483648.0f, kMax},  // 2^31, one past the largest int
      {-2147483648.0f, kMin},
      {2147483520.0f, 2147483520},  // the largest float below 2^31
      {-2147483520.0f, -2147483520},
      {std::numeric_limits<float>::max(), kMax},
      {-std::numeric_limits<float>::max(), kMin},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(RoundToInt(in), out) << in;
}

TEST(Numbers, ShortestFormReadsBackToTheSameValue) {
  const std::pair<float, const char*> floats[] = {
      {0.1f, "0.1"},   {120.0f, "120"},  {1.0f / 3, "0.33333334"},
      {-2.5f, "-2.5"}, {1e30f, "1e+30"}, {0.0f, "0"}};
  for (const auto& [v, text] : floats)
    EXPECT_EQ(FormatShortest(v), text);
  // A double literal needs its own digits: one third takes 16 of them here but 8 as a float.
  // Widening a float to double first would print digits that the float does not need.
  EXPECT_EQ(FormatShortest(0.1), "0.1");
  EXPECT_EQ(FormatShortest(1.0 / 3), "0.3333333333333333");
  // 16777217 is 2^24 + 1, which a float cannot hold. The literal is already rounded to 16777216,
  // and that is the value the text must give back.
  for (float v : {0.1f, 3.14159f, 1e-7f, 16777217.0f, 123456.789f}) {
    EXPECT_EQ(std::stof(FormatShortest(v)), v);
  }
  EXPECT_EQ(FormatShortest(std::numeric_limits<float>::infinity()), "Infinity");
}

TEST(Numbers, FormatsIndexedPlaceholders) {
  EXPECT_EQ(Format("Level {0}", 5), "Level 5");
  EXPECT_EQ(Format("{1} before {0}", "a", 2.5f), "2.5 before a");
  EXPECT_EQ(Format("{0}{0}", "x"), "xx");
  // Doubled braces stand for literal ones, so {{0}} does not take the argument.
  EXPECT_EQ(Format("{{0}} stays", 1), "{0} stays");
  LogCapture log;
  // Index 1 is past the single argument: the placeholder stays in the text and a message is
  // logged, rather than the call failing.
  EXPECT_EQ(Format("missing {1}", 1), "missing {1}");
  EXPECT_TRUE(log.ContainsSubstring("no argument for {1}"));
  EXPECT_EQ(Format("{x} and {", 1), "{x} and {");
}

TEST(Numbers, GroupsThousands) {
  // The smallest int64 has no positive counterpart in its type, so negating it to get the digits
  // would overflow. The separator is a string because a no-break space takes more than one byte in
  // UTF-8.
  const std::tuple<int64_t, const char*, const char*> cases[] = {
      {0, ",", "0"},
      {999, ",", "999"},
      {1000, ",", "1,000"},
      {1234567, ",", "1,234,567"},
      {-1234567, ".", "-1.234.567"},
      {100000, "\u00a0", "100\u00a0000"},
      {std::numeric_limits<int64_t>::min(), ",", "-9,223,372,036,854,775,808"},
  };
  for (const auto& [v, sep, out] : cases)
    EXPECT_EQ(GroupThousands(v, sep), out);
}

TEST(DateTimeText, ParsesAndFormatsLocalTimes) {
  const auto t = DateTime::Parse("2026-12-23T10:15:30");
  // Stops the test here on a failed parse, as the lines below dereference the optional.
  ASSERT_TRUE(t);
  EXPECT_EQ(t->ToIso(), "2026-12-23T10:15:30");
  EXPECT_EQ(t->Year(), 2026);
  EXPECT_EQ(t->Hour(), 10);
  EXPECT_EQ(DateTime::Parse("2017-01-01")->seconds, DateTime::FromCivil(2017, 1, 1).seconds);
  EXPECT_EQ(*DateTime::Parse("2024-02-29 23:59"), DateTime::FromCivil(2024, 2, 29, 23, 59));
  // The Z suffix is accepted without shifting the clock fields: the two midnights lie exactly one
  // day, 86400 seconds, apart.
  EXPECT_DOUBLE_EQ(*DateTime::Parse("2017-01-02T00:00:00Z") - DateTime::FromCivil(2017, 1, 1),
                   86400.0);
  // The signed fields matter because a plain integer parser would accept "-1" or "-5". "-026" even
  // has the four characters of a year, so checking the width alone would let it through.
  for (const char* bad :
       {"", "2026", "2026-13-01", "2026-12-23T25:00", "yesterday", "2026-12-23T10:15:30junk",
        "2026-12-23T-1:00", "2026-12-23T10:-5", "2026-12-23T10:15:-1", "-026-12-23"}) {
    EXPECT_FALSE(DateTime::Parse(bad)) << bad;
  }
}

}  // namespace
}  // namespace quill
