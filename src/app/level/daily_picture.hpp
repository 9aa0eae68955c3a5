#pragma once

#include <cstdint>
#include <string>

#include "app/profile/profile_data.hpp"
#include "platform/engine/date_time.hpp"

namespace quill {

// One picture a day, the same for every player on the same local date: the date alone seeds
// which picture it is and which of its items differ. Days are counted in the device's local
// calendar (days since 1 January 1970), so a player's daily turns over at their own midnight.
class DailyPicture {
 public:
  static int DayOf(DateTime local);
  static int Today();

  // The seed of a day's assembly: the same for everyone on that date.
  static uint32_t Seed(int day);
  // Which of levelCount configured pictures the day shows: each picture once in every round of
  // levelCount days (rounds counted from day 0), never the same picture two days running.
  static int LevelFor(int day, int levelCount);

  // The day's daily can still be played: nothing was won on it or on a later day. A clock set
  // back to an earlier date therefore gives no second daily.
  static bool Available(const ProfileData& data, int day);
  // The days in a row as they stand on day: the stored run while its last win was that day or
  // the day before (or, with the clock set back, later), none once a day was missed.
  static int Streak(const ProfileData& data, int day);
  // A daily won on day: the run grows by one after yesterday's win, starts at one after a gap,
  // and a day already won (or a clock set back) changes nothing. Answers whether it counted.
  static bool RecordWin(ProfileData& data, int day);

  // "Daily picture, 1 January" in the player's language.
  static std::string Title(int day);
};

}  // namespace quill
