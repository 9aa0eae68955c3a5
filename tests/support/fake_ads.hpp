#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/time.hpp"
#include "platform/outside/ads_service.hpp"

namespace quill {

// An ads network the test drives: it records what the game asks of it, answers "ready" where
// the test said so, and raises nothing unless the test does (CloseRewarded).
class FakeAds : public AdsService {
 public:
  void SetSdkKey(const std::string&) override {}
  void Initialize() override {}
  bool IsInitialized() const override { return true; }
  void LoadInterstitial(const std::string& id) override { ++loads[id]; }
  bool IsInterstitialReady(const std::string& id) const override {
    return interstitialReady || Ready(id);
  }
  void ShowInterstitial(const std::string& id) override {
    shown.push_back(id);
    ++interstitialShows;
  }
  void LoadRewardedAd(const std::string& id) override { ++loads[id]; }
  bool IsRewardedAdReady(const std::string& id) const override {
    return rewardedReady || Ready(id);
  }
  void ShowRewardedAd(const std::string& id) override {
    shown.push_back(id);
    ++rewardedShows;
  }
  void CreateBanner(const std::string& id) override { banners.push_back("create " + id); }
  void SetBannerBackgroundColor(const std::string& id, Color c) override {
    banners.push_back(std::string("colour ") + id + (c == Color::White() ? " white" : " other"));
  }
  void ShowBanner(const std::string& id) override {
    banners.push_back("show " + id + " at " + std::to_string(std::lround(Time::time())));
  }
  void HideBanner(const std::string&) override {}
  bool IsBannerShown(const std::string&) const override { return false; }

  // The player closes the rewarded ad shown last, having watched it to the end or not.
  void CloseRewarded(bool watched) {
    const std::string unit = shown.empty() ? std::string() : shown.back();
    if (watched) RewardReceivedEvent.Invoke(unit);
    RewardedHiddenEvent.Invoke(unit);
  }

  bool interstitialReady = false;     // every interstitial unit
  bool rewardedReady = false;         // every rewarded unit
  std::map<std::string, bool> ready;  // units ready whatever the two above say
  std::map<std::string, int> loads;
  std::vector<std::string> shown;  // every unit shown, in order
  int interstitialShows = 0, rewardedShows = 0;
  std::vector<std::string> banners;  // what was asked of the banner, in order

 private:
  bool Ready(const std::string& id) const {
    const auto it = ready.find(id);
    return it != ready.end() && it->second;
  }
};

}  // namespace quill
