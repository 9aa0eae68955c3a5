#pragma once

#include <functional>

#include "monetisation/ads_config.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/single_instance.hpp"

namespace quill {

class AdsService;

// The game's one way to show ads: keeps the interstitial and rewarded units loaded, pauses the
// music while a full-screen ad is up, hands results back through one pending callback per
// format (a newer request replaces it) and counts watched ads in the profile. Lives on the
// start-up scene's kept object for the whole run. Subscribes to the ads service's
// initialised notification when it wakes; the start-up sequence starts the service.
class AdsManager : public Component, public SingleInstance<AdsManager> {
 public:
  using Action = std::function<void()>;

  static constexpr float kRetrySeconds = 3;
  static constexpr float kRewardedCheckSeconds = 5;
  static constexpr float kFirstBannerSeconds = 7;
  static constexpr float kSecondBannerSeconds = 15;

  int LoseSeries = 0;
  // Game time when the last interstitial closed or the last rewarded ad gave its reward.
  float LastTimeAds = 0;
  Action OnInterstitialEvent;
  bool Rewarded = false;
  Action OnRewardedEvent;
  Event<bool> OnErrorEvent;
  Event<> OnStartShowRewardedEvent;
  Event<> OnEndShowRewardedEvent;
  AdsConfig::AdsPlacement currentPlacement = AdsConfig::AdsPlacement::none;

  // The service it talks to; the installed one unless a test gives another before Awake.
  AdsService* service = nullptr;

  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();

  void ShowInterstitial(Action callback);
  bool IsInterstitialReady() const;
  void ShowRewardedVideo(AdsConfig::AdsPlacement placement, Action rewardedCallback);
  bool IsRewardedVideoReady() const;
  void ShowBanner();

  void LoadInterstitial();
  void LoadRewardedAd();
  void ShowBottomBanner();

  // The pacing rule as the result and time-up dialogs apply it: after a win an interstitial is
  // due once DurationBetweenAds has passed since the last ad; a restart after time-up counts
  // the lose series and makes one due also when the series reaches LosesForAds.
  bool NeedShowAdsAfterWin() const;
  bool NeedShowAdsAfterRestart();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SdkInitializedHandler();
  void InterstitialLoadFailedHandler(const std::string& adUnitId, const std::string& error);
  void InterstitialDisplayFailedHandler(const std::string& adUnitId, const std::string& error);
  void InterstitialHiddenHandler(const std::string& adUnitId);
  void RewardedLoadFailedHandler(const std::string& adUnitId, const std::string& error);
  void RewardedDisplayFailedHandler(const std::string& adUnitId, const std::string& error);
  void RewardedHiddenHandler(const std::string& adUnitId);
  void RewardReceivedHandler(const std::string& adUnitId);
  void ResetRewarded();
  Sequence RewardedCheck();
  void Unsubscribe();

  bool InterstitialSubscribed_ = false;
  bool RewardedSubscribed_ = false;
};

}  // namespace quill
