// The daily picture's calendar: its days, and which picture a day shows.

#include "app/level/daily_picture.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quill
