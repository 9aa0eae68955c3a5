#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/math_types.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/outside/ads_service.hpp"
#include "platform/outside/service_clock.hpp"

namespace quill {

// How the local service behaves, chosen on the command line (--ads).
enum class AdsMode {
  Fill,      // every load succeeds, every show plays
  Empty,     // loads fail: the network has no ad to give
  FailLoad,  // loads fail: the request itself fails
  FailShow,  // loads succeed, shows fail to display
};

// "fill", "empty", "fail-load", "fail-show"; false for anything else.
bool ParseAdsMode(const std::string& text, AdsMode& mode);
const char* AdsModeName(AdsMode mode);

// House ads: the game promotes its own pictures. A full-screen ad shows one level's picture
// with a countdown; an interstitial gets its close button when the countdown ends, a rewarded
// ad can be closed at any time but grants its reward only once the countdown has run out. The
// banner is a strip along the bottom of the screen. Latencies come from the engine generator,
// so a seeded headless run repeats exactly. Needs a running engine: its timers and screens live
// on a kept object that it creates when first needed.
class LocalAdsService : public AdsService {
 public:
  static constexpr float kInitializeSeconds = 0.5f;
  static constexpr float kMinLoadSeconds = 0.3f;
  static constexpr float kMaxLoadSeconds = 1.2f;
  static constexpr float kInterstitialSeconds = 5;
  static constexpr float kRewardedSeconds = 6;

  enum class Showing { None, Interstitial, Rewarded };

  explicit LocalAdsService(AdsMode mode = AdsMode::Fill);
  ~LocalAdsService() override;
  LocalAdsService(const LocalAdsService&) = delete;
  LocalAdsService& operator=(const LocalAdsService&) = delete;

  AdsMode mode() const { return mode_; }
  void SetMode(AdsMode mode) { mode_ = mode; }

  void SetSdkKey(const std::string& key) override;
  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }

  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId) override;

  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) const override;
  void ShowRewardedAd(const std::string& adUnitId) override;

  void CreateBanner(const std::string& adUnitId) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  bool IsBannerShown(const std::string& adUnitId) const override;

  // The full-screen ad on screen now.
  Showing showing() const { return showing_; }
  float SecondsLeft() const { return secondsLeft_; }
  bool CloseButtonShown() const;
  // The level the ad on screen (or the banner) promotes.
  const std::string& PromotedLevel() const { return promotedLevel_; }
  // What the close button and a tap on the ad do.
  void Close();
  void Click();

  // The levels whose picture can be promoted: folders of levels/ under the asset directory
  // holding a background.png, in name order.
  static std::vector<std::string> PromotableLevels();

  // The dump's section: the full-screen ad on screen with its close button (null until the
  // player may close it) and the banner, each in screen pixels, so a script can close the ad.
  static constexpr const char* DumpSection = "houseAds";
  nlohmann::json Dump() const;

 private:
  struct Unit {
    bool loading = false;
    bool ready = false;
  };
  struct Banner {
    Color background = Color::White();
    bool shown = false;
  };
  void After(float seconds, std::function<void()> run) { clock_.After(seconds, std::move(run)); }
  // The countdown of the ad on show, every frame.
  void CountDown(float unscaledDeltaTime);
  void Load(std::map<std::string, Unit>& units, const std::string& adUnitId, bool rewarded);
  void StartShow(Showing kind, const std::string& adUnitId);
  void BuildOverlay();
  void UpdateOverlay();
  void BuildBanner(const std::string& adUnitId);
  void PickLevel();
  // The dump shows the service whose ad or banner was drawn last.
  void ClaimDump();
  static inline LocalAdsService* dumpOwner_ = nullptr;

  AdsMode mode_;
  std::string sdkKey_;
  bool initializing_ = false;
  bool initialized_ = false;
  std::map<std::string, Unit> interstitials_;
  std::map<std::string, Unit> rewardeds_;
  std::map<std::string, Banner> banners_;

  Showing showing_ = Showing::None;
  std::string showingUnit_;
  float secondsLeft_ = 0;
  bool rewardGranted_ = false;
  std::string promotedLevel_;

  ServiceClock clock_{"HouseAds", [this](float dt) { CountDown(dt); }};
  Ref<SceneObject> overlay_;
  Ref<SceneObject> countdownLabel_;
  Ref<SceneObject> closeButton_;
  Ref<SceneObject> progressFill_;
  Ref<SceneObject> bannerStrip_;
};

}  // namespace quill
