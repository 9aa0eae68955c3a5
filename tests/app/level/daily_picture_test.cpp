// The daily picture's calendar: its days, and which picture a day shows.

#include "app/level/daily_picture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace quill {
namespace {

int Day(int year, int month, int day, int hour = 12, int minute = 0) {
  return DailyPicture::DayOf(DateTime::FromCivil(year, month, day, hour, minute));
}

// A day is its local date: midnight starts it, the last second before midnight still belongs to
// it, and the dates before 1970 are not folded onto it.
TEST(DailyPicture, ADayRunsFromLocalMidnightToMidnight) {
  EXPECT_EQ(Day(2027, 1, 1, 0, 0), Day(2027, 1, 1, 23, 59));
  EXPECT_EQ(Day(2027, 1, 1, 0, 0), Day(2026, 12, 31, 23, 59) + 1);
  EXPECT_EQ(Day(2028, 3, 1), Day(2028, 2, 28) + 2) << "29 February 2028";
  EXPECT_EQ(Day(1969, 12, 31, 23, 0), -1);
}

// A player who comes back every day meets every picture before one returns, and never the same
// picture twice in a row, also across the turn of a round.
TEST(DailyPicture, TheDaysGoThroughEveryPictureBeforeOneComesBack) {
  for (const int count : {2, 3, 7, 36}) {
    const int firstRound = DailyPicture::DayOf(DateTime::FromCivil(2027, 1, 1)) / count;
    for (int round = firstRound; round < firstRound + 6; ++round) {
      std::vector<int> seen;
      for (int day = round * count; day < (round + 1) * count; ++day) {
        const int picture = DailyPicture::LevelFor(day, count);
        ASSERT_GE(picture, 0);
        ASSERT_LT(picture, count);
        EXPECT_NE(picture, DailyPicture::LevelFor(day - 1, count)) << count << " day " << day;
        EXPECT_EQ(picture, DailyPicture::LevelFor(day, count));
        seen.push_back(picture);
      }
      std::sort(seen.begin(), seen.end());
      EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << count << " round " << round;
    }
  }
  EXPECT_EQ(DailyPicture::LevelFor(20000, 1), 0);
}

}  // namespace
}  // namespace quill
