/*
 * Drives an AdsManager against a scripted ad service and checks when ads are shown, what is
 * counted and which callbacks run. A typical test marks an ad unit as ready, asks the manager to
 * show it, then plays the service's part by invoking its events: reward received, hidden or
 * failed. Outcomes are read from the callbacks, the profile's tallies, the recorded analytics
 * events and the fake's own lists of loads, shows and banner calls. Game time moves only when
 * frames are ticked, so the pacing and retry tests run the clock to chosen moments.
 */
#include "monetisation/ads_manager.hpp"

#include <gtest/gtest.h>

#include <climits>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/audio/music.hpp"
#include "app/level/game_options.hpp"
#include "app/profile/profile.hpp"
#include "platform/engine/audio/audio_device.hpp"
#include "platform/engine/audio/silent_audio_device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/outside/ads_service.hpp"
#include "platform/outside/ads_settings.hpp"
#include "services/analytics_rig.hpp"
#include "support/app_fixture.hpp"
#include "support/fake_ads.hpp"

namespace quill {
namespace {

// Members are built in the order of their declaration, before the constructor body, so the engine
// is ready when the manager is created. Each test begins with the initialised event already
// invoked, and so with one load of each unit behind it.
class AdsManagerTest : public ::testing::Test {
 protected:
  AdsManagerTest() {
    // The current settings outlast a single test, so they are reset both here and in the
    // destructor.
    AdsSettings::ResetCurrent();
    Profile::Initialize();
    Profile::Data().Level = 5;
    SceneObject* object = SceneObject::Create("Ads");
    manager = object->AddComponent<AdsManager>();
    // The manager woke with no service installed; hand it the scripted one.
    manager->service = &ads;
    // The three formats are started from the event handler, which captures this; invoking the
    // event just below stands for the service reporting that it is ready.
    ads.InitializedEvent.Add([this] {
      manager->InitializeInterstitialAds();
      manager->InitializeRewardedAds();
      manager->InitializeBannerAds();
    });
    ads.InitializedEvent.Invoke();
    app.Frames(1);
  }
  // Runs the clock to a game time, in steps of a tenth of a second.
  void RunTo(float seconds) {
    // Half a step of slack absorbs the rounding of summed tenths. For a target of 1.0, a clock at
    // 0.9 still ticks, while one at 0.99999 stops instead of going on to 1.1. A target already
    // passed runs no frame.
    while (Time::time() + 0.05f < seconds)
      app.engine.Tick(0.1f);
  }
  std::string Interstitial() const { return AdsConfig::interstitialAdUnitId(); }
  std::string RewardedUnit() const { return AdsConfig::rewardedAdUnitId(); }
  static std::string Param(const AnalyticsSinkRecording::Entry& e, const std::string& name) {
    for (const auto& [k, v] : e.params) {
      if (k == name) return v;
    }
    return "<none>";
  }

  ~AdsManagerTest() override {
    // Stops the engine by hand while the ads, the audio device and the analytics rig still exist,
    // and before the audio device pointer is cleared.
    app.engine.Shutdown();
    AudioDevice::SetCurrent(nullptr);
    AdsSettings::ResetCurrent();
  }

  // The music under a full-screen ad, on the silent device.
  Music* StartMusic() {
    // The device is set first, so that the component finds it when it wakes.
    AudioDevice::SetCurrent(&audio);
    return SceneObject::Create("Music")->AddComponent<Music>();
  }

  // Outlive the engine, as the game's service and audio device do.
  FakeAds ads;
  SilentAudioDevice audio;
  test::AppFixture app;
  test::AnalyticsRig analytics;
  AdsManager* manager = nullptr;
};

TEST_F(AdsManagerTest, InitialisationLoadsBothFormatsAndCreatesAWhiteBanner) {
  EXPECT_EQ(ads.loads[Interstitial()], 1);
  EXPECT_EQ(ads.loads[RewardedUnit()], 1);
  const std::string banner = AdsConfig::bannerAdUnitId();
  EXPECT_EQ(ads.banners,
            (std::vector<std::string>{"create " + banner, "colour " + banner + " white"}));
  // With an empty unit id the lookups above would still agree with one another, so the id itself
  // is checked too.
  EXPECT_FALSE(Interstitial().empty());
}

// A ready ad is passed over once ads have been removed, yet the caller's callback must run or the
// game would wait for an ad that does not come. The series of losses starts at 2 to make its reset
// to 0 visible.
TEST_F(AdsManagerTest, ShowInterstitialWithRemoveAdsBoughtCallsBackAtOnce) {
  LogCapture log;
  Profile::Data().RemoveAds = true;
  ads.ready[Interstitial()] = true;
  manager->LoseSeries = 2;
  int called = 0;
  manager->ShowInterstitial([&] { ++called; });
  EXPECT_TRUE(log.Contains(LogLevel::Message, "ShowInterstitial <False>"));
  EXPECT_EQ(called, 1);
  EXPECT_EQ(manager->LoseSeries, 0);
  EXPECT_TRUE(ads.shown.empty());
  EXPECT_EQ(Profile::Data().interstitial_ads_watched, 0);
}

// The tally and the analytics event come with the show, while the callback waits for the hidden
// event.
TEST_F(AdsManagerTest, ShownInterstitialCallsBackWhenClosedAndCounts) {
  LogCapture log;
  ads.ready[Interstitial()] = true;
  int called = 0;
  manager->ShowInterstitial([&] { ++called; });
  EXPECT_TRUE(log.Contains(LogLevel::Message, "ShowInterstitial <True>"));
  EXPECT_EQ(called, 0);
  EXPECT_EQ(ads.shown, std::vector<std::string>{Interstitial()});
  EXPECT_EQ(Profile::Data().interstitial_ads_watched, 1);
  const auto events = analytics.engine.Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().name, "video_ads_watch");
  EXPECT_EQ(Param(events.back(), "ad_type"), "interstitial");
  ads.InterstitialHiddenEvent.Invoke(Interstitial());
  EXPECT_EQ(called, 1);
  ads.InterstitialHiddenEvent.Invoke(Interstitial());
  EXPECT_EQ(called, 1) << "the callback is cleared once called";
}

// The pause is measured from the close at 130, not from the show at 100. A win at 185 comes 55
// seconds after the close and is not due; one at 191 comes 61 seconds after it and is. Measured
// from the show, the first would already be 85 seconds on.
TEST_F(AdsManagerTest, PacingAfterAnInterstitialClosedAt130) {
  ads.ready[Interstitial()] = true;
  RunTo(100);
  manager->ShowInterstitial([] {});
  RunTo(130);
  ads.InterstitialHiddenEvent.Invoke(Interstitial());
  EXPECT_NEAR(manager->LastTimeAds, 130, 0.2f);
  struct Case {
    float winAt;
    bool due;
  };
  // Cases must stay in rising order of time, since RunTo cannot turn the clock back.
  for (const Case c : {Case{185, false}, Case{191, true}}) {
    RunTo(c.winAt);
    EXPECT_EQ(manager->NeedShowAdsAfterWin(), c.due) << "win at " << c.winAt;
  }
}

TEST_F(AdsManagerTest, ThirdTimeUpRestartMakesAnInterstitialDue) {
  // With the last ad set to this moment, the time since an ad is near zero and the number of
  // restarts alone decides.
  manager->LastTimeAds = Time::time();
  const std::vector<bool> expected{false, false, true};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(manager->NeedShowAdsAfterRestart(), expected[i]) << "restart " << i + 1;
  // Asking whether an ad is due leaves the series at 3; ShowInterstitial is what sets it back.
  EXPECT_EQ(manager->LoseSeries, 3);
}

// The hidden event arrives without a reward event before it, which is how the manager tells an ad
// closed early from one watched. The end event is still raised and the placement returns to none,
// so listeners are not left waiting.
TEST_F(AdsManagerTest, RewardedClosedEarlyLogsCancelledAndStillEnds) {
  ads.ready[RewardedUnit()] = true;
  int starts = 0, ends = 0, rewarded = 0;
  manager->OnStartShowRewardedEvent.Add([&] { ++starts; });
  manager->OnEndShowRewardedEvent.Add([&] { ++ends; });
  manager->ShowRewardedVideo(AdsConfig::AdsPlacement::get_hint, [&] { ++rewarded; });
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(manager->currentPlacement, AdsConfig::AdsPlacement::get_hint);
  ads.RewardedHiddenEvent.Invoke(RewardedUnit());
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(ends, 1);
  const auto events = analytics.engine.Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(Param(events.back(), "result"), "cancelled");
  EXPECT_EQ(Param(events.back(), "placement"), "get_hint");
  EXPECT_EQ(Profile::Data().rewarded_ads_watched, 0);
  EXPECT_EQ(manager->currentPlacement, AdsConfig::AdsPlacement::none);
}

TEST_F(AdsManagerTest, RewardedWatchedToTheRewardCountsForPacing) {
  ads.ready[RewardedUnit()] = true;
  // Moves the clock away from 0, so that a LastTimeAds of 20 cannot be mistaken for its starting
  // value.
  RunTo(20);
  int rewarded = 0;
  manager->ShowRewardedVideo(AdsConfig::AdsPlacement::get_extra_time, [&] { ++rewarded; });
  ads.RewardReceivedEvent.Invoke(RewardedUnit());
  EXPECT_EQ(rewarded, 0) << "the reward waits for the close";
  ads.RewardedHiddenEvent.Invoke(RewardedUnit());
  EXPECT_EQ(rewarded, 1);
  EXPECT_NEAR(manager->LastTimeAds, 20, 0.2f);
  EXPECT_EQ(Profile::Data().rewarded_ads_watched, 1);
  EXPECT_EQ(Param(analytics.engine.Events().back(), "result"), "watched");
  // Were the flag to stay set, the next ad closed early would count as watched.
  EXPECT_FALSE(manager->Rewarded);
}

// A tally at the top of its type stays there rather than wrapping round to a negative count.
TEST_F(AdsManagerTest, WatchedTalliesStopAtTheTopOfTheirType) {
  ads.ready[RewardedUnit()] = true;
  RunTo(20);
  // Adding one to INT_MAX is undefined behaviour for an int, so the tally has to be checked before
  // it is raised.
  Profile::Data().rewarded_ads_watched = INT_MAX;
  manager->ShowRewardedVideo(AdsConfig::AdsPlacement::get_extra_time, [] {});
  ads.RewardReceivedEvent.Invoke(RewardedUnit());
  ads.RewardedHiddenEvent.Invoke(RewardedUnit());
  EXPECT_EQ(Profile::Data().rewarded_ads_watched, INT_MAX);
}

// Both requests are made before any ad closes. The single reward and close that follow run the
// second callback alone.
TEST_F(AdsManagerTest, NewerRewardedRequestReplacesThePendingCallback) {
  ads.ready[RewardedUnit()] = true;
  std::vector<int> calls;
  manager->ShowRewardedVideo(AdsConfig::AdsPlacement::get_hint, [&] { calls.push_back(1); });
  manager->ShowRewardedVideo(AdsConfig::AdsPlacement::shop, [&] { calls.push_back(2); });
  ads.RewardReceivedEvent.Invoke(RewardedUnit());
  ads.RewardedHiddenEvent.Invoke(RewardedUnit());
  EXPECT_EQ(calls, std::vector<int>{2});
}

TEST_F(AdsManagerTest, NothingReadyMeansShowRewardedDoesNothing) {
  int starts = 0;
  manager->OnStartShowRewardedEvent.Add([&] { ++starts; });
  manager->ShowRewardedVideo(AdsConfig::AdsPlacement::get_hint, [] {});
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(ads.shown.empty());
}

// A display that fails must still finish what the show began: the music returns, the end event or
// the callback runs, and another ad is loaded. No reward is paid.
TEST_F(AdsManagerTest, DisplayFailuresEndTheShowAndReload) {
  ads.ready[RewardedUnit()] = true;
  ads.ready[Interstitial()] = true;
  Music* music = StartMusic();
  int ends = 0, rewarded = 0, interstitialDone = 0;
  manager->OnEndShowRewardedEvent.Add([&] { ++ends; });
  manager->ShowRewardedVideo(AdsConfig::AdsPlacement::shop, [&] { ++rewarded; });
  EXPECT_TRUE(music->Off()) << "the ad's sound replaces the music";
  ads.RewardedDisplayFailedEvent.Invoke(RewardedUnit(), "display failed");
  EXPECT_FALSE(music->Off()) << "a failed display gives the music back";
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(rewarded, 0);
  // One load from the initialisation and one after the failure.
  EXPECT_EQ(ads.loads[RewardedUnit()], 2);
  manager->ShowInterstitial([&] { ++interstitialDone; });
  ads.InterstitialDisplayFailedEvent.Invoke(Interstitial(), "display failed");
  EXPECT_EQ(interstitialDone, 1);
  EXPECT_EQ(manager->LastTimeAds, 0) << "a failed display is not an ad seen";
  EXPECT_EQ(ads.loads[Interstitial()], 2);
}

TEST_F(AdsManagerTest, LoadFailuresAreRetriedAfterThreeSeconds) {
  const float failedAt = Time::time();
  ads.InterstitialLoadFailedEvent.Invoke(Interstitial(), "no fill");
  ads.RewardedLoadFailedEvent.Invoke(RewardedUnit(), "no fill");
  RunTo(failedAt + 2.9f);
  EXPECT_EQ(ads.loads[Interstitial()], 1);
  RunTo(failedAt + 3.2f);
  EXPECT_EQ(ads.loads[Interstitial()], 2);
  // At least 2, not exactly 2, because the regular check for a rewarded ad also loads one while
  // none is ready.
  EXPECT_GE(ads.loads[RewardedUnit()], 2);
}

TEST_F(AdsManagerTest, RewardedIsCheckedEveryFiveSeconds) {
  const int before = ads.loads[RewardedUnit()];
  // Covers the checks at about 5 and 10 seconds, hence two more loads. The stretch to 15.3 adds a
  // third check, which finds the ad ready.
  RunTo(10.3f);
  EXPECT_EQ(ads.loads[RewardedUnit()], before + 2);
  ads.ready[RewardedUnit()] = true;
  RunTo(15.3f);
  EXPECT_EQ(ads.loads[RewardedUnit()], before + 2) << "a ready ad is not reloaded";
}

TEST_F(AdsManagerTest, BannerIsShownAfterSevenAndFifteenSeconds) {
  RunTo(1);
  // Drops the create and colour entries from the initialisation, leaving just the shows to
  // compare.
  ads.banners.clear();
  manager->ShowBanner();
  RunTo(16.5f);
  const std::string banner = AdsConfig::bannerAdUnitId();
  // Both delays run from the call at second 1: 1 + 7 = 8 and 1 + 15 = 16. Had the second followed
  // the first, it would come at 23.
  EXPECT_EQ(ads.banners,
            (std::vector<std::string>{"show " + banner + " at 8", "show " + banner + " at 16"}));
}

}  // namespace
}  // namespace quill
