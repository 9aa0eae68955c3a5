#pragma once

#include <memory>
#include <string>

#include "platform/engine/event.hpp"
#include "platform/engine/math_types.hpp"

namespace quill {

// The ads mediation service: one interstitial, one rewarded and one banner unit, each named by
// the unit identifier the network issued for this app.
//
// Contract:
// - Call SetSdkKey, then Initialize; InitializedEvent is raised once, later, when the service
//   is ready. Loads asked for before that are refused with a load failure.
// - Load* answers at once; the outcome follows on a later frame through the loaded or load
//   failed event of that format. A load while one is in flight or an ad is ready does nothing.
// - Show* of a unit that is not ready raises the display failure event (on a later frame).
//   A shown ad raises displayed, then hidden when the player closes it; a rewarded ad raises
//   reward received before hidden if, and only if, it was watched to the end. Showing uses the
//   loaded ad up, so the game loads the next one.
// - Every event is raised on the main thread, from the frame loop, never inside the call that
//   caused it. The argument is the ad unit identifier; load and display failures add a reason.
// - The banner is created once per unit at the bottom centre, shown on ShowBanner and stays
//   until HideBanner.
class AdsService {
 public:
  virtual ~AdsService() = default;

  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;

  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId) = 0;

  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

  virtual void CreateBanner(const std::string& adUnitId) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  virtual bool IsBannerShown(const std::string& adUnitId) const = 0;

  Event<> InitializedEvent;

  Event<const std::string&> InterstitialLoadedEvent;
  Event<const std::string&, const std::string&> InterstitialLoadFailedEvent;
  Event<const std::string&, const std::string&> InterstitialDisplayFailedEvent;
  Event<const std::string&> InterstitialDisplayedEvent;
  Event<const std::string&> InterstitialHiddenEvent;

  Event<const std::string&> RewardedLoadedEvent;
  Event<const std::string&, const std::string&> RewardedLoadFailedEvent;
  Event<const std::string&, const std::string&> RewardedDisplayFailedEvent;
  Event<const std::string&> RewardedDisplayedEvent;
  Event<const std::string&> RewardedClickedEvent;
  Event<const std::string&> RewardedHiddenEvent;
  Event<const std::string&> RewardReceivedEvent;

  // The installed service (OutsideServices), or the local one in its default mode.
  static AdsService* Instance();
};

}  // namespace quill
