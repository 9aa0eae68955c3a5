#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quill {

// The ads mediation settings of the build: the SDK key and one ad unit identifier per format.
// They live in config/ads.xml, never in code, so a release build is given its real values.
struct AdsSettings {
  std::string SdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string BannerAdUnitId;

  // Reads the file. A missing file, or a value that is absent or not well formed, is logged as
  // an error naming the setting and leaves that setting empty; the others still load.
  static AdsSettings LoadFile(const std::filesystem::path& path);
  static AdsSettings LoadString(std::string_view text, const std::string& origin);
  // config/ads.xml under the asset directory, read once.
  static const AdsSettings& Current();
  // Makes Current() read the file again (tests that change the asset directory).
  static void ResetCurrent();

  // 86 letters, digits and hyphens.
  static bool IsWellFormedSdkKey(std::string_view key);
  // 16 lowercase hexadecimal digits.
  static bool IsWellFormedAdUnitId(std::string_view id);
};

}  // namespace quill
