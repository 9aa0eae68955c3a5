#include "app/game_options.hpp"

#include "app/data_base.hpp"
#include "app/profile.hpp"

namespace quill {

void GameOptions::SetupLevel(int levelIndex) {
  const MetagameConfig& config = DataBase::MetagameConfig();
  const LevelConfig& level = config.Levels[levelIndex];
  LevelIndex_ = levelIndex;
  LevelBaseConfig_ = level.Config;
  LocationSceneName_ = level.LocationID;
  // Tutorial time follows the player's progress, not the level replayed: a player still in the
  // tutorial keeps the long countdown even on a later level.
  RemainingTime =
      Profile::Data().Level < config.TutorialLevels ? config.TutorialLevelTime : config.LevelTime;
}

void GameOptions::Reset() {
  LevelIndex_ = 0;
  LevelBaseConfig_ = {};
  LocationSceneName_.clear();
  RemainingTime = 0;
  NeedShowAds = false;
  ShowRateDialog = false;
}

}  // namespace quill
