/*
 * Runs the version parser and the two time formatters of MyUtils over tables of inputs. Each row
 * becomes a test of its own, named from its input by test::CaseName, and the input is also printed
 * when a check fails.
 */
#include "app/timers/my_utils.hpp"
#include "support/case_name.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quill {
namespace {

struct VersionCase {
  const char* text;
  int expected;
};

class VersionToIntTest : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionToIntTest, ReadsTheFirstThreeParts) {
  EXPECT_EQ(MyUtils::VersionToInt(GetParam().text), GetParam().expected) << GetParam().text;
}

// Three parts pack as first * 10000 + second * 100 + third, so "1.12.31" gives 10000 + 1200 + 31 =
// 11231. A fourth part is ignored; a missing, empty or non-numeric part, or one too large for an
// int, makes the whole result 0.
INSTANTIATE_TEST_SUITE_P(Versions, VersionToIntTest,
                         testing::Values(VersionCase{"1.2.3", 10203}, VersionCase{"2.0.0.7", 20000},
                                         VersionCase{"0.1.0", 100}, VersionCase{"1.12.31", 11231},
                                         VersionCase{"1.2", 0}, VersionCase{"1.2.x", 0},
                                         VersionCase{"1.b.3", 0}, VersionCase{"1..3", 0},
                                         VersionCase{"", 0}, VersionCase{"1.2.3 beta", 0},
                                         VersionCase{"99999999999.0.0", 0}),
                         [](const auto& info) { return test::CaseName(info.param.text); });

struct TimeCase {
  float seconds;
  const char* hms;
  const char* ms;
};

class TimeFormatTest : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeFormatTest, FormatsWholeSeconds) {
  const TimeCase& c = GetParam();
  EXPECT_EQ(MyUtils::TimeToString(c.seconds), c.hms) << c.seconds;
  EXPECT_EQ(MyUtils::TimeToStringMS(c.seconds), c.ms) << c.seconds;
}

// Fractions are cut, not rounded: 75.9 reads as 1:15. Hours wrap after a day but minutes do not,
// so 90061 gives 01:01:01 and 1501:01. Negative time shows as zero.
INSTANTIATE_TEST_SUITE_P(
    Times, TimeFormatTest,
    testing::Values(TimeCase{0, "00:00:00", "0:00"}, TimeCase{5, "00:00:05", "0:05"},
                    TimeCase{59.99f, "00:00:59", "0:59"}, TimeCase{75.9f, "00:01:15", "1:15"},
                    TimeCase{3661, "01:01:01", "61:01"}, TimeCase{86399, "23:59:59", "1439:59"},
                    TimeCase{86400, "00:00:00", "1440:00"}, TimeCase{90061, "01:01:01", "1501:01"},
                    TimeCase{-3, "00:00:00", "0:00"}),
    [](const auto& info) { return test::CaseName(info.param.seconds) + "s"; });

}  // namespace
}  // namespace quill
