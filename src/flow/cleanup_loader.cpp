#include "flow/cleanup_loader.hpp"

#include <cstdlib>
#include <memory>

#include "app/config/data_base.hpp"
#include "app/level/game_options.hpp"
#include "app/profile/profile.hpp"
#include "flow/scene_name.hpp"
#include "monetisation/ads_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"

namespace quill {

void CleanupLoader::LoadScene(const std::string& sceneName, bool showAds) {
  ShowAds_ = showAds;
  SceneName_ = sceneName;
  SceneManager::LoadScene(SceneName::CleanupLoader);
}

void CleanupLoader::Reset() {
  ShowAds_ = false;
  SceneName_.clear();
}

bool CleanupLoader::RateDialogDue(int levelNumber, bool rated, int rateFirstLevel,
                                  int rateEachLevel) {
  if (rated || levelNumber < 2) return false;
  if (levelNumber == rateFirstLevel) return true;
  // In 64 bits, so the most negative int has a magnitude too.
  const long long each = std::llabs(static_cast<long long>(rateEachLevel));
  return each != 0 && levelNumber % each == 0;
}

void CleanupLoader::Start() {
  StartSequence(Cleanup());
}

Sequence CleanupLoader::Cleanup() {
  const MetagameConfig& config = DataBase::MetagameConfig();
  const bool rated = Profile::Instance() && Profile::Data().Rated;
  GameOptions::ShowRateDialog = RateDialogDue(GameOptions::LevelIndex() + 1, rated,
                                              config.RateFirstLevel, config.RateEachLevel);

  AdsManager* ads = AdsManager::Instance();
  if (ShowAds_ && GameOptions::NeedShowAds && ads && ads->IsInterstitialReady() &&
      !GameOptions::ShowRateDialog) {
    // The flag outlives this scene should the ad end after it is gone.
    auto over = std::make_shared<bool>(false);
    ads->ShowInterstitial([over] { *over = true; });
    // Plain loops rather than conditions that capture: the compiler destroys a capturing
    // condition's copies twice inside a sequence.
    while (!*over)
      co_await NextFrame();
  }

  const std::shared_ptr<AsyncOperation> release = Resources::UnloadUnusedAssets();
  while (release && !release->isDone())
    co_await NextFrame();
  // Nothing else to reclaim: memory goes back as its owners are destroyed.
  co_await Seconds(CleanupDelay);

  if (SceneName_.empty()) {
    Log::Error("CleanupLoader: no scene was asked for, staying here");
    co_return;
  }
  SceneManager::LoadSceneAsync(SceneName_, LoadSceneMode::Single);
  if (GameOptions::LocationSceneName().empty()) {
    Log::Error("CleanupLoader: no level is set up, " + SceneName_ + " loads without pictures");
    co_return;
  }
  SceneManager::LoadSceneAsync(GameOptions::LocationSceneName(), LoadSceneMode::Additive);
}

}  // namespace quill
