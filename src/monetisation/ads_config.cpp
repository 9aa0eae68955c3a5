/*
 * Looks up the ad identifiers in the current AdsSettings on each call, keeping no copy here, and
 * turns placements into the text that AdsManager passes to its analytics.
 */
#include "monetisation/ads_config.hpp"

#include "platform/outside/ads_settings.hpp"

namespace quill {

const std::string& AdsConfig::interstitialAdUnitId() {
  return AdsSettings::Current().InterstitialAdUnitId;
}

const std::string& AdsConfig::rewardedAdUnitId() {
  return AdsSettings::Current().RewardedAdUnitId;
}

const std::string& AdsConfig::bannerAdUnitId() {
  return AdsSettings::Current().BannerAdUnitId;
}

const std::string& AdsConfig::sdkKey() {
  return AdsSettings::Current().SdkKey;
}

const char* AdsConfig::PlacementName(AdsPlacement placement) {
  switch (placement) {
    case AdsPlacement::none:
      return "none";
    case AdsPlacement::interstitial:
      return "interstitial";
    case AdsPlacement::get_hint:
      return "get_hint";
    case AdsPlacement::get_extra_time:
      return "get_extra_time";
    case AdsPlacement::shop:
      return "shop";
  }
  // Reached only by a value outside the enumeration, such as one cast from 7.
  return "none";
}

}  // namespace quill
