#pragma once

#include "app/profile/profile_data.hpp"

namespace quill {

// The daily picture's wins as the profile keeps them (DailyStreak, DailyBestStreak,
// DailyLastDay). Days are the daily picture's: days since 1 January 1970 in the device's local
// calendar.
class DailyWins {
 public:
  // The day's daily can still be played: nothing was won on it or on a later day. A clock set
  // back to an earlier date therefore gives no second daily.
  static bool Available(const ProfileData& data, int day);
  // The days in a row as they stand on day: the stored run while its last win was that day or
  // the day before (or, with the clock set back, later), none once a day was missed.
  static int Streak(const ProfileData& data, int day);
  // A daily won on day: the run grows by one after yesterday's win, starts at one after a gap,
  // and a day already won (or a clock set back) changes nothing. Answers whether it counted.
  static bool Record(ProfileData& data, int day);
};

}  // namespace quill
