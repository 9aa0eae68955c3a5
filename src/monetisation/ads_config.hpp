#pragma once

#include <string>

namespace quill {

// The ad unit of each format and why a rewarded ad is shown. The unit identifiers are settings
// of the build (config/ads.xml), read once.
class AdsConfig {
 public:
  enum class AdsPlacement {
    none = 0,
    interstitial = 1,
    get_hint = 2,
    get_extra_time = 3,
    shop = 4
  };

  static const std::string& interstitialAdUnitId();
  static const std::string& rewardedAdUnitId();
  static const std::string& bannerAdUnitId();
  static const std::string& sdkKey();

  // The enumeration value as written: "none", "get_hint", ...
  static const char* PlacementName(AdsPlacement placement);
};

}  // namespace quill
