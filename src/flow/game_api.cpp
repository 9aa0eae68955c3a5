#include "flow/game_api.hpp"

#include <string>

#include "app/config/data_base.hpp"
#include "app/level/game_options.hpp"
#include "app/level/playable_levels.hpp"
#include "app/profile/profile.hpp"
#include "differences/hog_rules.hpp"
#include "flow/cleanup_loader.hpp"
#include "flow/scene_name.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"

namespace quill {

void GameAPI::Awake() {
  if (!ClaimSoleInstance("GameAPI")) return;
  Input::SetMultiTouchEnabled(HogRules::UseZoom);
}

void GameAPI::OnDestroy() {
  ReleaseInstance();
}

int GameAPI::ChooseLevel(int levelCount, int nextLevel, bool allCompleted, int levelIndex,
                         int& previousRandom) {
  if (!allCompleted) {
    // A level that cannot be built is passed over for the one after it; with none left in
    // order, play goes on at random as once every level is done.
    const int next = PlayableLevels::NextInOrder(nextLevel, levelCount);
    if (next >= 0) return next;
  }
  previousRandom = levelIndex;
  if (levelCount < 3) {
    // The draw below would only ever find excluded levels and never end.
    return PlayableLevels::NextWrapping(levelIndex >= 0 ? levelIndex + 1 : 0, levelCount);
  }
  const int drawn = PlayableLevels::Draw(levelCount - 1, previousRandom);
  if (drawn >= 0) return drawn;
  // Only the levels the draw leaves out can still be played: the last, then the current one.
  for (const int candidate : {levelCount - 1, levelIndex}) {
    if (candidate >= 0 && candidate < levelCount && !PlayableLevels::IsRefusedAt(candidate))
      return candidate;
  }
  return -1;
}

bool GameAPI::OnPlay(bool showAds) {
  const int levelCount = static_cast<int>(DataBase::MetagameConfig().Levels.size());
  if (levelCount == 0) {
    Log::Error("GameAPI: the configuration holds no level, there is nothing to play");
    return false;
  }
  const int level = ChooseLevel(levelCount, Profile::Data().Level, Profile::IsAllLevelCompleted(),
                                GameOptions::LevelIndex(), previousRandom);
  if (level < 0) {
    Log::Error("GameAPI: none of the " + std::to_string(levelCount) +
               " configured levels can be played, there is nothing to play");
    return false;
  }
  GameOptions::SetupLevel(level);
  LoadHog(showAds);
  return true;
}

void GameAPI::SkipRefusedLevel() {
  const std::string refused = GameOptions::LocationSceneName();
  PlayableLevels::Refuse(refused);
  Log::Message("GameAPI: level " + std::to_string(GameOptions::LevelIndex() + 1) + " (" + refused +
               ") cannot be played, choosing another");
  // The interstitial, if one was due, had its turn on the way to the refused level.
  if (!OnPlay(false) && NoLevelHandler) NoLevelHandler();
}

void GameAPI::LoadHog(bool showAds) {
  HogRules::Initialize();
  Profile::Save(false);
  StartSequence(LoadHogNextFrame(showAds));
}

Sequence GameAPI::LoadHogNextFrame(bool showAds) {
  co_await NextFrame();
  CleanupLoader::LoadScene(SceneName::Hog, showAds);
}

}  // namespace quill
