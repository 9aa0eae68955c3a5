// The ads settings file is edited by whoever packages a build. Whatever it holds, reading must
// not fail, and a value is taken only when it is well formed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/log.hpp"
#include "platform/outside/ads_settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quill;
  LogCapture log;
  const AdsSettings s =
      AdsSettings::LoadString(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  if (!s.SdkKey.empty() && !AdsSettings::IsWellFormedSdkKey(s.SdkKey)) __builtin_trap();
  for (const std::string* id : {&s.InterstitialAdUnitId, &s.RewardedAdUnitId, &s.BannerAdUnitId}) {
    if (!id->empty() && !AdsSettings::IsWellFormedAdUnitId(*id)) __builtin_trap();
  }
  return 0;
}
