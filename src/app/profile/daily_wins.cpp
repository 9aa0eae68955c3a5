/*
 * Works out the daily streak from day numbers alone, a DailyLastDay of 0 meaning no win yet;
 * Record changes the data only for days that Available lets through.
 */
#include "app/profile/daily_wins.hpp"

#include <algorithm>

namespace quill {

bool DailyWins::Available(const ProfileData& data, int day) {
  return data.DailyLastDay == 0 || day > data.DailyLastDay;
}

int DailyWins::Streak(const ProfileData& data, int day) {
  if (data.DailyLastDay == 0) return 0;
  return day - data.DailyLastDay <= 1 ? data.DailyStreak : 0;
}

bool DailyWins::Record(ProfileData& data, int day) {
  if (!Available(data, day)) return false;
  // After a win on day 100, day 101 adds one and day 103 starts again at 1.
  const bool running = data.DailyLastDay != 0 && day - data.DailyLastDay == 1;
  data.DailyStreak = running ? data.DailyStreak + 1 : 1;
  data.DailyBestStreak = std::max(data.DailyBestStreak, data.DailyStreak);
  data.DailyLastDay = day;
  return true;
}

}  // namespace quill
