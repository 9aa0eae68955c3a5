// The authored configuration is read at every start; a broken file must give the defaults and a
// log line, a readable one a record that writes and reads back the same, and every number in it one
// the rules can work with.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/config/data_base.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/xml/xml.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quill;
  const std::string text(reinterpret_cast<const char*>(data), size);
  LogCapture log;
  MetagameConfig config = DataBase::LoadFromString(text, "fuzz");
  const std::string saved = XML::SerializeToString(config);
  const std::string again =
      XML::SerializeToString(XML::DeserializeFromString<MetagameConfig>(saved));
  if (again != saved) __builtin_trap();
  // Every number the rules read is one they can work with.
  for (const float seconds : {config.LevelTime, config.AddExtraTime, config.SubMissclickTime,
                              config.TutorialLevelTime, config.DurationBetweenAds}) {
    if (!std::isfinite(seconds) || seconds < 0) __builtin_trap();
  }
  for (const int count :
       {config.MissclickCount, config.MinBannerLevel, config.LosesForAds, config.FreeHint,
        config.TutorialLevels, config.HintForInvite, config.InterstitialConfig.MinPlayerLevel,
        config.RateFirstLevel, config.RateEachLevel}) {
    if (count < 0) __builtin_trap();
  }
  if (config.MaxInvite < 1 || config.MaxInvite > MetagameConfig::MaxInviteLimit) __builtin_trap();
  // Each level's mix names at most the differences it draws, each count one a picture can hold,
  // and its time bonus is a time the countdown can take.
  for (const LevelConfig& level : config.Levels) {
    const LevelBaseConfig& base = level.Config;
    if (base.Mix.Total() > base.Differences()) __builtin_trap();
    for (const KindCount& count : base.Mix.Counts) {
      if (count.Count < 0 || count.Count > KindMix::MaxCount || count.Kind.empty())
        __builtin_trap();
    }
    if (!std::isfinite(base.TimeBonus) || base.TimeBonus < 0 || base.TimeBonus > 86400)
      __builtin_trap();
  }
  for (const ProductConfig& product : config.Products) {
    if (config.GetProductConfig(product.GetPlatformID()) == nullptr) __builtin_trap();
  }
  return 0;
}
