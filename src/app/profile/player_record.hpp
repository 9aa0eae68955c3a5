#pragma once

#include <optional>

namespace quill {

// The player's record across all levels: wins, finds, hints and times of play, kept in the
// profile (ProfileData's record fields) and saved with it. Nothing here saves; the next save
// point does.
class PlayerRecord {
 public:
  // A level won after that many seconds of play.
  static void LevelWon(float seconds);
  static void DifferenceFound();
  static void HintUsed();

  static int LevelsWon();
  static int DifferencesFound();
  static int HintsUsed();
  // Seconds of play of the quickest win and the mean over all wins; none before the first.
  static std::optional<float> BestTime();
  static std::optional<float> AverageTime();

  struct Streak {
    int Current = 0;
    int Longest = 0;
  };
  // The daily picture's days in a row as they stand on the day today (none once a day was
  // missed), and the longest run there has been.
  static Streak DailyStreak(int today);
};

}  // namespace quill
