#include "app/level/game_options.hpp"

#include <algorithm>

#include "app/analytics/custom_analytics.hpp"
#include "app/config/added_levels.hpp"
#include "app/config/data_base.hpp"
#include "app/level/daily_picture.hpp"
#include "app/level/playable_levels.hpp"
#include "app/profile/profile.hpp"

namespace quill {

void GameOptions::SetupLevel(int levelIndex) {
  DailyDay_ = 0;
  Setup(levelIndex);
}

void GameOptions::SetupDaily(int day) {
  DailyDay_ = day;
  // Drawn from the shipped pictures alone, so that every player has the same one on a date.
  const int count =
      AddedLevels::ShippedCount(static_cast<int>(DataBase::MetagameConfig().Levels.size()));
  // A picture this install could not build gives way to the next one it can.
  Setup(std::max(0, PlayableLevels::NextWrapping(DailyPicture::LevelFor(day, count), count)));
}

void GameOptions::Setup(int levelIndex) {
  const MetagameConfig& config = DataBase::MetagameConfig();
  const LevelConfig& level = config.Levels[levelIndex];
  LevelIndex_ = levelIndex;
  LevelBaseConfig_ = level.Config;
  LocationSceneName_ = level.LocationID;
  // Tutorial time follows the player's progress, not the level replayed: a player still in the
  // tutorial keeps the long countdown even on a later level.
  // A harder level adds its own seconds to the game's countdown (which remote configuration
  // may change), so the curve keeps its shape whatever the base time.
  RemainingTime = Profile::Data().Level < config.TutorialLevels
                      ? config.TutorialLevelTime
                      : config.LevelTime + level.Config.TimeBonus;

  CustomAnalytics::Arguments arguments = {"lvl", std::to_string(levelIndex + 1),
                                          "location_game_type", ToString(level.Config.GameType)};
  // Relaxed play is told only when on, so the events of timed play stay as they were.
  if (Profile::Data().Relaxed) arguments.insert(arguments.end(), {"relaxed", "true"});
  if (DailyDay_) arguments.insert(arguments.end(), {"daily", "true"});
  CustomAnalytics::Log("level_started", arguments);
  if (!DailyDay_ && Profile::IsAllLevelCompleted())
    CustomAnalytics::Log("random_started", arguments);
}

void GameOptions::Reset() {
  LevelIndex_ = 0;
  DailyDay_ = 0;
  LevelBaseConfig_ = {};
  LocationSceneName_.clear();
  RemainingTime = 0;
  NeedShowAds = false;
  ShowRateDialog = false;
}

}  // namespace quill
