// The cleanup scene on the way into a level: the rate flag, the interstitial, the release of
// unused assets, the short delay, and the game scene with the level's pictures at the end.

#include "flow/cleanup_loader.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/level/game_options.hpp"
#include "app/profile/profile.hpp"
#include "flow/flow_scenes.hpp"
#include "flow/persist_across_scenes.hpp"
#include "monetisation/ads_config.hpp"
#include "monetisation/ads_manager.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/outside/ads_service.hpp"
#include "support/app_fixture.hpp"
#include "support/fake_ads.hpp"

namespace quill {
namespace {

TEST(CleanupLoader, RateDialogSchedule) {
  struct Case {
    const char* name;
    int first;
    int each;
    bool rated;
    std::set<int> due;  // level numbers 1..40 that set the flag
  };
  // Starts at 2 because level 1 is never due, even with a period of one.
  std::set<int> fromTwo;
  for (int n = 2; n <= 40; ++n)
    fromTwo.insert(n);
  // The dialog is due at the first level and at multiples of the period, including multiples below
  // the first level: a period of -1 gives 2, 3 and 4 although first is 5. The sign is ignored, so
  // 7 and -15 give 7, 15 and 30. Zero means no repeats, and so does the most negative int, which
  // has no positive counterpart. That value is written as a subtraction because 2147483648 does
  // not fit an int.
  const std::vector<Case> cases = {
      {"defaults", 5, 10, false, {5, 10, 20, 30, 40}},
      {"rated", 5, 10, true, {}},
      {"no periodic offer", 5, 0, false, {5}},
      {"every level", 5, -1, false, fromTwo},
      {"negative period", 7, -15, false, {7, 15, 30}},
      {"first level never", 1, 10, false, {10, 20, 30, 40}},
      {"most negative period", 3, -2147483647 - 1, false, {3}},
  };
  for (const Case& c : cases) {
    std::set<int> due;
    // Calls the rule directly for each level number, with no scene or profile involved.
    for (int n = 1; n <= 40; ++n) {
      if (CleanupLoader::RateDialogDue(n, c.rated, c.first, c.each)) due.insert(n);
    }
    EXPECT_EQ(due, c.due) << c.name;
  }
}

TEST(CleanupLoader, InterstitialOnTheWayThenBothScenesLoad) {
  struct Case {
    const char* name;
    bool showAds;
    bool needShowAds;
    bool ready;
    bool rated;
    int levelIndex;  // of the three fixture levels; the rate dialog is due in the third
    bool shown;
    bool rateDialog;
  };
  // The ad needs the caller's permission, the NeedShowAds flag and a loaded interstitial, and it
  // gives way to a rate dialog. The last two rows differ only in the rated flag: once rated, the
  // same level shows the ad again.
  const std::vector<Case> cases = {
      {"first level of a run", true, false, true, false, 1, false, false},
      {"due", true, true, true, false, 1, true, false},
      {"caller allows none", false, true, true, false, 1, false, false},
      {"none ready", true, true, false, false, 1, false, false},
      {"rate dialog comes first", true, true, true, false, 2, false, true},
      {"rated already", true, true, true, true, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the fixture so that it is destroyed after it; the ads manager keeps a plain
    // pointer to it.
    FakeAds network;
    network.interstitialReady = c.ready;
    test::AppFixture app;
    test::FlowScenes scenes(app);
    Profile::Initialize();
    // Interstitials are enabled from profile level 2 in the fixture.
    Profile::Data().Level = 5;
    Profile::Data().Rated = c.rated;
    // Level index 2 is level number 3, so this makes the dialog due there and not at index 1.
    DataBase::MetagameConfig().RateFirstLevel = 3;
    SceneObject* kept = SceneObject::Create("Kept");
    // Loading the cleanup scene and then the level would otherwise take the ads manager away with
    // the old scene.
    kept->AddComponent<PersistAcrossScenes>();
    auto* ads = kept->AddComponent<AdsManager>();
    // The service has to be set before InitializeInterstitialAds is called.
    ads->service = &network;
    ads->InitializeInterstitialAds();
    GameOptions::SetupLevel(c.levelIndex);
    GameOptions::NeedShowAds = c.needShowAds;

    CleanupLoader::LoadScene(SceneName::Hog, c.showAds);
    EXPECT_EQ(test::FlowScenes::Loaded(app.engine), std::vector<std::string>{"CleanupLoader"});
    const float entered = Time::time();
    // The choice between ad and rate dialog is made within the first frame.
    app.Frames(1);
    EXPECT_EQ(GameOptions::ShowRateDialog, c.rateDialog);
    EXPECT_EQ(network.interstitialShows, c.shown ? 1 : 0);
    if (c.shown) {
      // The level waits for the ad to end, however long it runs.
      app.Frames(120);
      EXPECT_TRUE(scenes.built.empty());
      // Reports the ad as closed; until this event no scene may be built.
      network.InterstitialHiddenEvent.Invoke(AdsConfig::interstitialAdUnitId());
    }
    const float adOver = Time::time();
    // Twelve frames, 0.2 s, must cover the delay and both scene loads.
    app.Frames(12);
    // Stops the test here on a wrong count, since the lines below index both entries.
    ASSERT_EQ(scenes.built.size(), 2u);
    EXPECT_EQ(scenes.built[0].name, "Hog");
    EXPECT_EQ(scenes.built[1].name, GameOptions::LocationSceneName());
    // The delay counts from the end of the ad, so time spent watching it does not use the delay
    // up.
    EXPECT_GE(scenes.built[0].time - adOver, CleanupLoader::CleanupDelay);
    EXPECT_GE(scenes.built[0].time - entered, CleanupLoader::CleanupDelay);
    EXPECT_EQ(test::FlowScenes::Loaded(app.engine),
              (std::vector<std::string>{"Hog", GameOptions::LocationSceneName()}));
    // The game scene stays the active one although the location scene is built after it.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Hog");
    // The flag is the dialogs' to clear.
    EXPECT_EQ(GameOptions::NeedShowAds, c.needShowAds);
    EXPECT_NE(AdsManager::Instance(), nullptr) << "the kept object survived both loads";
  }
}

TEST(CleanupLoader, UnusedAssetsAreReleasedBeforeTheLevelLoads) {
  test::AppFixture app;
  test::FlowScenes scenes(app);
  Profile::Initialize();
  GameOptions::SetupLevel(0);
  // -1 stands for a releaser that never ran, which keeps that apart from the expected 0.
  int releasedAt = -1;
  // Notes how many scenes had been built at the time of release; 0 means it came before both the
  // game and the location scene.
  app.engine.AddAssetReleaser([&] { releasedAt = static_cast<int>(scenes.built.size()); });
  CleanupLoader::LoadScene(SceneName::Hog, true);
  app.Frames(12);
  EXPECT_EQ(releasedAt, 0);
  // Confirms that the load went on to the end, so the 0 above was not taken from a run that
  // stalled.
  EXPECT_EQ(scenes.built.size(), 2u);
}

}  // namespace
}  // namespace quill
