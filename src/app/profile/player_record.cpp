/*
 * Updates and reads the play tallies inside the record that Profile::Data() gives, with no state
 * of its own. The time readers go by LevelsWon to tell "no win yet" from a stored time, because 0
 * seconds is itself a value LevelWon can store.
 */
#include "app/profile/player_record.hpp"

#include <cmath>
#include <limits>

#include "app/profile/daily_wins.hpp"
#include "app/profile/profile.hpp"

namespace quill {
namespace {

// A tally stops at the largest count it can hold rather than wrap to a negative one.
void CountOne(int& tally) {
  if (tally < std::numeric_limits<int>::max()) ++tally;
}

}  // namespace

void PlayerRecord::LevelWon(float seconds) {
  // A single NaN or infinite time would stay in the running total and spoil each later mean, so it
  // counts as 0.
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  ProfileData& data = Profile::Data();
  // Has to come before the tally grows: LevelsWon at 0 marks the first win, whose time is taken
  // whatever BestLevelTime holds.
  if (data.LevelsWon == 0 || seconds < data.BestLevelTime) data.BestLevelTime = seconds;
  CountOne(data.LevelsWon);
  data.TotalLevelTime += seconds;
}

void PlayerRecord::DifferenceFound() {
  CountOne(Profile::Data().DifferencesFound);
}

void PlayerRecord::HintUsed() {
  CountOne(Profile::Data().HintsUsed);
}

int PlayerRecord::LevelsWon() {
  return Profile::Data().LevelsWon;
}

int PlayerRecord::DifferencesFound() {
  return Profile::Data().DifferencesFound;
}

int PlayerRecord::HintsUsed() {
  return Profile::Data().HintsUsed;
}

std::optional<float> PlayerRecord::BestTime() {
  const ProfileData& data = Profile::Data();
  if (data.LevelsWon <= 0) return std::nullopt;
  return data.BestLevelTime;
}

std::optional<float> PlayerRecord::AverageTime() {
  const ProfileData& data = Profile::Data();
  if (data.LevelsWon <= 0) return std::nullopt;
  // Wins of 30 and 50 seconds give 80 / 2 = 40.
  return static_cast<float>(data.TotalLevelTime / data.LevelsWon);
}

PlayerRecord::Streak PlayerRecord::DailyStreak(int today) {
  const ProfileData& data = Profile::Data();
  return {DailyWins::Streak(data, today), data.DailyBestStreak};
}

}  // namespace quill
