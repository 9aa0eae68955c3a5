#include "flow/game_api.hpp"

#include "app/config/data_base.hpp"
#include "app/level/game_options.hpp"
#include "app/profile/profile.hpp"
#include "differences/hog_rules.hpp"
#include "flow/cleanup_loader.hpp"
#include "flow/scene_name.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"

namespace quill {

void GameAPI::Awake() {
  ClaimInstance();
  Input::SetMultiTouchEnabled(HogRules::UseZoom);
}

void GameAPI::OnDestroy() {
  ReleaseInstance();
}

int GameAPI::ChooseLevel(int levelCount, int nextLevel, bool allCompleted, int levelIndex,
                         int& previousRandom) {
  if (!allCompleted) return nextLevel;
  previousRandom = levelIndex;
  if (levelCount < 3) {
    // The draw below would only ever find excluded levels and never end.
    return levelIndex >= 0 ? (levelIndex + 1) % levelCount : 0;
  }
  int candidate = 0;
  do {
    candidate = Random::Range(0, levelCount - 1);
  } while (candidate == previousRandom);
  return candidate;
}

bool GameAPI::OnPlay() {
  const int levelCount = static_cast<int>(DataBase::MetagameConfig().Levels.size());
  if (levelCount == 0) {
    Log::Error("GameAPI: the configuration holds no level, there is nothing to play");
    return false;
  }
  const int level = ChooseLevel(levelCount, Profile::Data().Level, Profile::IsAllLevelCompleted(),
                                GameOptions::LevelIndex(), previousRandom);
  GameOptions::SetupLevel(level);
  LoadHog();
  return true;
}

void GameAPI::LoadHog() {
  HogRules::Initialize();
  Profile::Save(false);
  StartSequence(LoadHogNextFrame());
}

Sequence GameAPI::LoadHogNextFrame() {
  co_await NextFrame();
  CleanupLoader::LoadScene(SceneName::Hog, true);
}

}  // namespace quill
