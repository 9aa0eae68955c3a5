#pragma once

#include <string>

#include "app/config/level_base_config.hpp"

namespace quill {

// The level being played and the two flags passed between levels. Process-wide, never saved:
// every run starts from the initial values, so the first level of a run never has NeedShowAds.
class GameOptions {
 public:
  static int LevelIndex() { return LevelIndex_; }
  static const quill::LevelBaseConfig& LevelBaseConfig() { return LevelBaseConfig_; }
  static const std::string& LocationSceneName() { return LocationSceneName_; }

  // Starting countdown of the level, taken by the session when the level begins.
  static inline float RemainingTime = 0;
  // An interstitial is due before the next level.
  static inline bool NeedShowAds = false;
  // The rate dialog is to be offered when this level is won.
  static inline bool ShowRateDialog = false;

  // Makes a configured level current, sets its countdown from the profile's progress and
  // reports "level_started" (and "random_started" once every level is done). Callers pass
  // indices of configured levels only.
  static void SetupLevel(int levelIndex);
  // The daily picture of a local day (DailyPicture): its picture, drawn from the date, at the
  // countdown of a level in order. A restart replays the same daily.
  static void SetupDaily(int day);
  static void RestartLevel() { DailyDay_ ? SetupDaily(DailyDay_) : SetupLevel(LevelIndex_); }
  // The local day whose daily is being played; 0 for a level of the usual order.
  static int DailyDay() { return DailyDay_; }

  // Back to the values of a new process (tests).
  static void Reset();

 private:
  static void Setup(int levelIndex);

  static inline int LevelIndex_ = 0;
  static inline int DailyDay_ = 0;
  static inline quill::LevelBaseConfig LevelBaseConfig_{};
  static inline std::string LocationSceneName_;
};

}  // namespace quill
