/*
 * Runs a local ad service on a ticking engine and compares the events it raises, in order, with
 * exact lists. A test calls Start once, which hooks up the handlers and initialises the service,
 * then loads, shows and closes ads, letting frames pass through Seconds before it looks at the
 * outcome. The look tests add a software renderer and a fixed screen to the same fixture, so that
 * pixels, the state dump and a tap at the dumped position can be checked against each other. The
 * settings tests need no engine and check which keys and unit ids are accepted.
 */
#include "platform/outside/ads_service_local.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/render/sprite.hpp"
#include "platform/engine/render/texture.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/state_dump.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/headless/software_renderer.hpp"
#include "platform/outside/ads_settings.hpp"

namespace quill {
namespace {

// Three different ids, each of 16 lower-case hex digits as IsWellFormedAdUnitId wants, so that a
// line in an event list tells which ad raised it.
const std::string kInterstitial = "00000000000000a1";
const std::string kRewarded = "00000000000000b2";
const std::string kBanner = "00000000000000c3";

// The local service on a running engine, with every event it raises written down in order.
class LocalAdsTest : public ::testing::Test {
 protected:
  // The handlers go on before Initialize, so the initialised event cannot be missed, and the
  // second of frames at the end gives it time to arrive. The fixed seed makes random draws repeat
  // from run to run. Tests that care only about later events clear the list after this.
  void Start(AdsMode mode) {
    Random::InitState(7);
    ads.SetMode(mode);
    auto note = [this](const std::string& what) {
      return [this, what](const std::string& unit) { events.push_back(what + " " + unit); };
    };
    // The second string of a failure event is dropped, so the expected lists do not depend on its
    // wording.
    auto noteFailure = [this](const std::string& what) {
      return [this, what](const std::string& unit, const std::string&) {
        events.push_back(what + " " + unit);
      };
    };
    ads.InitializedEvent.Add([this] { events.push_back("initialised"); });
    ads.InterstitialLoadedEvent.Add(note("loaded"));
    ads.InterstitialLoadFailedEvent.Add(noteFailure("load failed"));
    ads.InterstitialDisplayFailedEvent.Add(noteFailure("display failed"));
    ads.InterstitialDisplayedEvent.Add(note("displayed"));
    ads.InterstitialHiddenEvent.Add(note("hidden"));
    ads.RewardedLoadedEvent.Add(note("loaded"));
    ads.RewardedLoadFailedEvent.Add(noteFailure("load failed"));
    ads.RewardedDisplayFailedEvent.Add(noteFailure("display failed"));
    ads.RewardedDisplayedEvent.Add(note("displayed"));
    ads.RewardedHiddenEvent.Add(note("hidden"));
    ads.RewardReceivedEvent.Add(note("reward"));
    ads.SetSdkKey(AdsSettings::Current().SdkKey);
    ads.Initialize();
    Seconds(1);
  }
  void Seconds(float s) {
    // The product is cut down to whole frames of 1/60 s: 0.1 s gives 6 ticks, 0.05 s gives 3, and
    // anything under one frame gives none.
    for (int i = 0; i < static_cast<int>(s * 60); ++i)
      engine.Tick(1.0f / 60);
  }
  // Both loads run at the same time, so the order of their loaded events is not something to rely
  // on; tests that compare lists clear them after this call.
  void LoadBoth() {
    ads.LoadInterstitial(kInterstitial);
    ads.LoadRewardedAd(kRewarded);
    // The tenth of a second on top covers a load that takes the longest time allowed.
    Seconds(LocalAdsService::kMaxLoadSeconds + 0.1f);
  }

  // Declared before the service, so it is built first and outlives it.
  Engine engine;
  LocalAdsService ads;
  std::vector<std::string> events;
};

// Exact lists are compared, so an extra event fails as surely as a missing one. Empty and FailLoad
// look alike here because the text of the failure is ignored; FailShow differs by loading both ads
// and failing only when one is shown.
TEST_F(LocalAdsTest, ModesDecideWhatLoadsAndShows) {
  struct Case {
    AdsMode mode;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {AdsMode::Empty, {"initialised", "load failed " + kInterstitial, "load failed " + kRewarded}},
      {AdsMode::FailLoad,
       {"initialised", "load failed " + kInterstitial, "load failed " + kRewarded}},
      {AdsMode::FailShow,
       {"initialised", "loaded " + kInterstitial, "loaded " + kRewarded,
        "display failed " + kInterstitial}},
  };
  // Each case starts a service from nothing.
  for (const Case& c : cases) {
    // The fixture's own service is never started in this test; the fresh one is carried along by
    // the ticks of the shared engine.
    LocalAdsService fresh(c.mode);
    std::vector<std::string> seen;
    fresh.InitializedEvent.Add([&] { seen.push_back("initialised"); });
    fresh.InterstitialLoadedEvent.Add([&](const std::string& u) { seen.push_back("loaded " + u); });
    fresh.RewardedLoadedEvent.Add([&](const std::string& u) { seen.push_back("loaded " + u); });
    fresh.InterstitialLoadFailedEvent.Add(
        [&](const std::string& u, const std::string&) { seen.push_back("load failed " + u); });
    fresh.RewardedLoadFailedEvent.Add(
        [&](const std::string& u, const std::string&) { seen.push_back("load failed " + u); });
    fresh.InterstitialDisplayFailedEvent.Add(
        [&](const std::string& u, const std::string&) { seen.push_back("display failed " + u); });
    fresh.Initialize();
    Seconds(1);
    // Each load is waited out before the next begins, which fixes the order in the list: the
    // interstitial's line comes before the rewarded ad's, however long either takes.
    fresh.LoadInterstitial(kInterstitial);
    Seconds(LocalAdsService::kMaxLoadSeconds + 0.1f);
    fresh.LoadRewardedAd(kRewarded);
    Seconds(LocalAdsService::kMaxLoadSeconds + 0.1f);
    // Nothing is ready after a failed load, so Empty and FailLoad skip the show and their lists
    // end with the two load failures. In FailShow the ad is ready and the show adds the last line.
    if (fresh.IsInterstitialReady(kInterstitial)) fresh.ShowInterstitial(kInterstitial);
    Seconds(0.1f);
    EXPECT_EQ(seen, c.expected) << AdsModeName(c.mode);
    // A show that failed must not leave the service believing that an ad is still up.
    EXPECT_EQ(fresh.showing(), LocalAdsService::Showing::None) << AdsModeName(c.mode);
  }
}

TEST_F(LocalAdsTest, RewardedWatchedToTheEndGrantsItsRewardBeforeHidden) {
  Start(AdsMode::Fill);
  LoadBoth();
  ASSERT_TRUE(ads.IsRewardedAdReady(kRewarded));
  // Drops the initialised and loaded lines, so the list below holds only what the show itself
  // raises.
  events.clear();
  ads.ShowRewardedAd(kRewarded);
  // Checked without a tick in between: readiness ends and the overlay exists as soon as the call
  // returns.
  EXPECT_FALSE(ads.IsRewardedAdReady(kRewarded)) << "showing uses the ad up";
  EXPECT_NE(SceneObject::Find("HouseAdOverlay"), nullptr);
  // Runs just past the full length, so the reward has been earned by the time Close is called.
  Seconds(LocalAdsService::kRewardedSeconds + 0.2f);
  ads.Close();
  Seconds(0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"displayed " + kRewarded, "reward " + kRewarded,
                                              "hidden " + kRewarded}));
  EXPECT_EQ(SceneObject::Find("HouseAdOverlay"), nullptr);
}

TEST_F(LocalAdsTest, RewardedClosedEarlyGivesNoReward) {
  Start(AdsMode::Fill);
  LoadBoth();
  events.clear();
  ads.ShowRewardedAd(kRewarded);
  // Two seconds is short of the full length, yet the close button is already there: a rewarded ad
  // may be left early, at the price of the reward.
  Seconds(2);
  EXPECT_TRUE(ads.CloseButtonShown());
  ads.Close();
  // Waits a whole ad length after closing, so a reward still on its way would turn up in the list.
  Seconds(LocalAdsService::kRewardedSeconds);
  EXPECT_EQ(events, (std::vector<std::string>{"displayed " + kRewarded, "hidden " + kRewarded}));
}

TEST_F(LocalAdsTest, InterstitialClosesOnlyAfterItsCountdown) {
  Start(AdsMode::Fill);
  LoadBoth();
  events.clear();
  ads.ShowInterstitial(kInterstitial);
  Seconds(1);
  EXPECT_FALSE(ads.CloseButtonShown());
  // Comes too early and must have no effect: the ad stays up, and the list at the end holds a
  // single hidden line, from the second Close.
  ads.Close();
  EXPECT_EQ(ads.showing(), LocalAdsService::Showing::Interstitial);
  Seconds(LocalAdsService::kInterstitialSeconds);
  EXPECT_TRUE(ads.CloseButtonShown());
  ads.Close();
  Seconds(0.1f);
  EXPECT_EQ(events,
            (std::vector<std::string>{"displayed " + kInterstitial, "hidden " + kInterstitial}));
}

TEST_F(LocalAdsTest, ShowWithoutALoadedAdFailsToDisplayOnALaterFrame) {
  Start(AdsMode::Fill);
  events.clear();
  // No LoadRewardedAd came before this. The failure is raised by a later tick, so a caller never
  // has its handler run while it is still inside the show call.
  ads.ShowRewardedAd(kRewarded);
  EXPECT_TRUE(events.empty()) << "never inside the call";
  Seconds(0.1f);
  EXPECT_EQ(events, std::vector<std::string>{"display failed " + kRewarded});
}

TEST_F(LocalAdsTest, BannerShowsOnceCreatedAndHides) {
  Start(AdsMode::Fill);
  // Showing does not create: the first call is without effect, and the same call works once
  // CreateBanner has run.
  ads.ShowBanner(kBanner);
  EXPECT_FALSE(ads.IsBannerShown(kBanner)) << "a banner that was never created";
  ads.CreateBanner(kBanner);
  ads.ShowBanner(kBanner);
  Seconds(0.1f);
  EXPECT_TRUE(ads.IsBannerShown(kBanner));
  EXPECT_NE(SceneObject::Find("HouseAdBanner"), nullptr);
  ads.HideBanner(kBanner);
  Seconds(0.1f);
  EXPECT_FALSE(ads.IsBannerShown(kBanner));
  EXPECT_EQ(SceneObject::Find("HouseAdBanner"), nullptr);
}

TEST(AdsSettingsTest, ValuesMustBeWellFormed) {
  struct Case {
    std::string key, unit;
    bool keyOk, unitOk;
  };
  // A key of 86 characters passes and one of 85 does not. A unit id needs exactly 16 lower-case
  // hex digits: the upper-case one, the one with 15 digits and the one ending in g are all
  // refused.
  const std::string good(86, 'a');
  for (const Case& c :
       {Case{good, "0123456789abcdef", true, true},
        Case{good.substr(1), "0123456789ABCDEF", false, false},
        Case{good.substr(1) + "_", "0123456789abcde", false, false},
        Case{std::string(40, '-') + std::string(46, 'Z'), "0123456789abcdeg", true, false}}) {
    EXPECT_EQ(AdsSettings::IsWellFormedSdkKey(c.key), c.keyOk) << c.key;
    EXPECT_EQ(AdsSettings::IsWellFormedAdUnitId(c.unit), c.unitOk) << c.unit;
  }
  const AdsSettings broken = AdsSettings::LoadString(
      "<ads><sdk-key>short</sdk-key><interstitial-unit>00000000000000a1</interstitial-unit></ads>",
      "test");
  // Values are judged one by one: the malformed key and the absent banner unit come out empty,
  // while the good interstitial unit beside them is kept.
  EXPECT_EQ(broken.SdkKey, "");
  EXPECT_EQ(broken.InterstitialAdUnitId, "00000000000000a1");
  EXPECT_EQ(broken.BannerAdUnitId, "");
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// Rec. 709 weights, which add up to 1, so black gives 0 and full white gives 1.
float Luminance(Color c) {
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// The full-screen ad as a player sees it, drawn with the game's assets on a 540 x 960 screen.
class LocalAdsLookTest : public LocalAdsTest {
 protected:
  // A renderer that fails to start ends the set-up with a fatal failure, and the test body is then
  // not run. The camera's size of 480 is half the screen's height of 960.
  void SetUp() override {
    Device::Reset();
    Device::SetAssetDirectory(QUILLMERE_ASSET_DIR);
    Device::SetScreenSize(540, 960);
    ASSERT_TRUE(renderer.Init(std::filesystem::path(QUILLMERE_ASSET_DIR) / "fonts"));
    renderer.Attach(engine);
    SceneObject::Create("Main")->AddComponent<Camera>()->orthographicSize = 480;
  }
  void TearDown() override { Device::Reset(); }
  static Rect ScreenRect(const char* path) {
    // The overlay must be up when this is called. A child that is not found gives an empty
    // rectangle, which the width checks in the test turn into a failure.
    SceneObject* o = SceneObject::Find("HouseAdOverlay")->FindChild(path);
    return o ? o->GetComponent<RectTransform>()->screenRect() : Rect{};
  }

  SoftwareRenderer renderer;
};

TEST_F(LocalAdsLookTest, TheAdShowsTheWholeLevelInItsFrameWithACloseButtonAndADump) {
  Start(AdsMode::Fill);
  LoadBoth();
  ads.ShowRewardedAd(kRewarded);
  Seconds(0.2f);
  ASSERT_FALSE(ads.PromotedLevel().empty());
  SceneObject* picture = SceneObject::Find("HouseAdOverlay")->FindChild("Frame/Picture");
  ASSERT_NE(picture, nullptr);
  const SpritePtr& sprite = picture->GetComponent<Image>()->sprite;
  ASSERT_NE(sprite, nullptr);
  EXPECT_NE(sprite->texture->name().find("preview.png"), std::string::npos)
      << "the picture with its items, not its bare background";

  // The picture's top corners are cut round: just inside them the frame shows, cream.
  const Rect r = ScreenRect("Frame/Picture");
  ASSERT_GT(r.width, 0);
  // Samples 2 pixels in from the left edge and 3 in from the right, 3 below the top; y grows
  // upwards, so the top is yMax. A picture with square corners would cover these points.
  for (float x : {r.x + 2, r.xMax() - 3}) {
    const Color c = renderer.PixelAt(static_cast<int>(x), static_cast<int>(r.yMax() - 3));
    EXPECT_GT(c.r, 0.9f) << x;
    EXPECT_GT(c.g, 0.9f) << x;
    EXPECT_GT(c.b, 0.8f) << x;
  }
  // The close cross is light on the night sky.
  const Rect close = ScreenRect("Close");
  ASSERT_GT(close.width, 40);
  const Vector2 centre = close.center();
  EXPECT_GT(Luminance(renderer.PixelAt(static_cast<int>(centre.x), static_cast<int>(centre.y))),
            0.8f);
  // Eight pixels left of the button's edge lies the sky, so the two limits together demand a clear
  // contrast.
  EXPECT_LT(Luminance(renderer.PixelAt(static_cast<int>(close.x) - 8, static_cast<int>(centre.y))),
            0.2f);

  // The dump names the ad and where to tap to close it.
  nlohmann::json dump = StateDump::Build().at(LocalAdsService::DumpSection);
  ASSERT_TRUE(dump.at("overlay").is_object()) << dump.dump();
  EXPECT_EQ(dump.at("overlay").at("kind"), "rewarded");
  EXPECT_EQ(dump.at("overlay").at("promotes"), ads.PromotedLevel());
  const nlohmann::json& button = dump.at("overlay").at("closeButton");
  ASSERT_TRUE(button.is_object());
  // The dumped position must be the drawn button's centre to within half a pixel, so that a tap
  // aimed by the dump lands on it.
  EXPECT_NEAR(button.at("x").get<float>(), centre.x, 0.5f);
  EXPECT_NEAR(button.at("y").get<float>(), centre.y, 0.5f);
  // Tapped there, the ad closes.
  engine.QueueInput({InputEvent::Kind::PointerDown, 1, centre});
  // Three frames keep press and release in separate ticks.
  Seconds(0.05f);
  engine.QueueInput({InputEvent::Kind::PointerUp, 1, centre});
  Seconds(0.1f);
  EXPECT_EQ(ads.showing(), LocalAdsService::Showing::None);
  dump = StateDump::Build().at(LocalAdsService::DumpSection);
  EXPECT_TRUE(dump.at("overlay").is_null());

  // An interstitial lists no close button until its countdown has run out.
  ads.LoadInterstitial(kInterstitial);
  Seconds(LocalAdsService::kMaxLoadSeconds + 0.1f);
  ads.ShowInterstitial(kInterstitial);
  Seconds(0.2f);
  dump = StateDump::Build().at(LocalAdsService::DumpSection);
  // The key must be present and null; at() throws if it is absent.
  EXPECT_TRUE(dump.at("overlay").at("closeButton").is_null());
  Seconds(LocalAdsService::kInterstitialSeconds);
  dump = StateDump::Build().at(LocalAdsService::DumpSection);
  EXPECT_TRUE(dump.at("overlay").at("closeButton").is_object());
}

}  // namespace
}  // namespace quill
