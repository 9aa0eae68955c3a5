// The daily picture's wins as the profile keeps them: when today's daily can be played and how
// the days in a row run.

#include "app/profile/daily_wins.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/level/daily_picture.hpp"

namespace quill {
namespace {

struct StreakCase {
  const char* name;
  // The stored run: the last daily won (its local time; none if not set), days in a row, longest.
  std::optional<DateTime> lastWon;
  int streak;
  int best;
  // The device's local time now.
  DateTime now;
  bool available;
  int shown;
  // After a win attempted now.
  int streakAfter;
  int bestAfter;
};

const StreakCase kStreakCases[] = {
    {"FirstDailyEver", std::nullopt, 0, 0, DateTime::FromCivil(2027, 1, 1, 9), true, 0, 1, 1},
    {"WonToday", DateTime::FromCivil(2027, 1, 1, 0, 10), 2, 4,
     DateTime::FromCivil(2027, 1, 1, 23, 50), false, 2, 2, 4},
    {"WonYesterday", DateTime::FromCivil(2026, 12, 31, 23, 59), 3, 3,
     DateTime::FromCivil(2027, 1, 1, 0, 1), true, 3, 4, 4},
    {"MissedADay", DateTime::FromCivil(2026, 12, 30, 8), 5, 5, DateTime::FromCivil(2027, 1, 1, 8),
     true, 0, 1, 5},
    // The clock put back a day after today's win: no second daily, and the run is not lost.
    {"ClockSetBack", DateTime::FromCivil(2027, 1, 1, 10), 2, 2,
     DateTime::FromCivil(2026, 12, 31, 10), false, 2, 2, 2},
    // Won just after midnight, then flown three hours west: the local date is yesterday's again.
    {"TimeZoneWest", DateTime::FromCivil(2027, 1, 1, 0, 30), 1, 1,
     DateTime::FromCivil(2026, 12, 31, 21, 30), false, 1, 1, 1},
    // Won late in the evening, then flown five hours east: the local date is tomorrow's, and
    // tomorrow's daily continues the run.
    {"TimeZoneEast", DateTime::FromCivil(2026, 12, 31, 22, 0), 1, 1,
     DateTime::FromCivil(2027, 1, 1, 3, 0), true, 1, 2, 2},
};

class DailyStreakTest : public testing::TestWithParam<StreakCase> {};

TEST_P(DailyStreakTest, AvailabilityAndTheRunFollowTheLocalCalendar) {
  const StreakCase& c = GetParam();
  ProfileData data;
  if (c.lastWon) data.DailyLastDay = DailyPicture::DayOf(*c.lastWon);
  data.DailyStreak = c.streak;
  data.DailyBestStreak = c.best;
  const int today = DailyPicture::DayOf(c.now);

  EXPECT_EQ(DailyWins::Available(data, today), c.available);
  EXPECT_EQ(DailyWins::Streak(data, today), c.shown);
  const int lastBefore = data.DailyLastDay;
  EXPECT_EQ(DailyWins::Record(data, today), c.available) << "a win counts when it may";
  EXPECT_EQ(data.DailyStreak, c.streakAfter);
  EXPECT_EQ(data.DailyBestStreak, c.bestAfter);
  EXPECT_EQ(data.DailyLastDay, c.available ? today : lastBefore);
  EXPECT_FALSE(DailyWins::Available(data, today)) << "one daily a day";
  EXPECT_EQ(DailyWins::Streak(data, today), c.streakAfter);
}

INSTANTIATE_TEST_SUITE_P(Calendar, DailyStreakTest, testing::ValuesIn(kStreakCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quill
