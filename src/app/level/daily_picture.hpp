#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/date_time.hpp"

namespace quill {

// One picture a day, the same for every player on the same local date: the date alone seeds
// which picture it is and which of its items differ. Days are counted in the device's local
// calendar (days since 1 January 1970), so a player's daily turns over at their own midnight.
// What the player has won of them is the profile's (DailyWins).
class DailyPicture {
 public:
  static int DayOf(DateTime local);
  static int Today();

  // The seed of a day's assembly: the same for everyone on that date.
  static uint32_t Seed(int day);
  // Which of levelCount configured pictures the day shows: each picture once in every round of
  // levelCount days (rounds counted from day 0), never the same picture two days running.
  static int LevelFor(int day, int levelCount);

  // "Daily picture, 1 January" in the player's language.
  static std::string Title(int day);
};

}  // namespace quill
