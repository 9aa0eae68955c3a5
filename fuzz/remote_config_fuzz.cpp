// Remote values come from outside the game. Whatever the JSON holds, loading and the typed
// getters must not fail, applying the overrides must leave every untouched field alone, and no
// override may put a number there that the rules cannot work with.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/config/metagame_config.hpp"
#include "platform/engine/log.hpp"
#include "platform/outside/remote_config_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quill;
  const std::string text(reinterpret_cast<const char*>(data), size);
  LogCapture log;
  RemoteConfigFile remote;
  if (!remote.LoadText(text, "fuzz")) return 0;
  OutsideServices::Install({.remoteConfig = &remote});
  MetagameConfig config;
  config.RemoteSettings_Updated();
  OutsideServices::Install({});
  const MetagameConfig defaults;
  // Keys without a remote override never move.
  if (config.MaxInvite != defaults.MaxInvite || config.HintForInvite != defaults.HintForInvite) {
    __builtin_trap();
  }
  if (!remote.HasKey("LevelTime") && config.LevelTime != defaults.LevelTime) __builtin_trap();
  // Whatever came in, what stands is a number the rules can work with.
  for (const float seconds : {config.LevelTime, config.AddExtraTime, config.SubMissclickTime,
                              config.TutorialLevelTime, config.DurationBetweenAds}) {
    if (!std::isfinite(seconds) || seconds < 0) __builtin_trap();
  }
  if (config.LevelTime < 1 || config.LevelTime > 86400 || config.SubMissclickTime > 86400)
    __builtin_trap();
  for (const int count :
       {config.MissclickCount, config.MinBannerLevel, config.LosesForAds, config.FreeHint,
        config.TutorialLevels, config.InterstitialConfig.MinPlayerLevel, config.RateFirstLevel,
        config.RateEachLevel}) {
    if (count < 0) __builtin_trap();
  }
  if (!remote.HasKey("TutorialLevelTimee") &&
      config.TutorialLevelTime != defaults.TutorialLevelTime) {
    __builtin_trap();
  }
  return 0;
}
