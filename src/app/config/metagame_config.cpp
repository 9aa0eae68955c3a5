/*
 * Keeps the game's tunable numbers within ranges the rules can work with, whether they come from a
 * stored configuration or from the remote service. One table, kNumberFields, gives each number its
 * name, remote key, accessor and range, and both ClampToValidRanges and RemoteSettings_Updated
 * walk it. They differ in what replaces a refused value: the first puts back the record's default,
 * the second keeps the value in force. Initialize only subscribes; remote values arrive later
 * through the update event.
 */
#include "app/config/metagame_config.hpp"

#include <cmath>
#include <limits>

#include "platform/engine/log.hpp"
#include "platform/engine/numbers.hpp"
#include "platform/outside/remote_config.hpp"

namespace quill {
namespace {

// A double holds the largest int exactly, so comparing against this bound loses nothing.
constexpr double kAnyCount = std::numeric_limits<int>::max();
// A countdown, a penalty or an extra time longer than a day is no rule of this game, and the
// countdown's text converts seconds to a whole number.
constexpr double kLongestTime = 86400;

// One number of the record with the values the rules can work with. Exactly one of the two
// accessors is set.
struct NumberField {
  const char* name;
  const char* remoteKey;  // nullptr: authored only
  // A plain function, not a pointer to member, so that a row can also reach a nested number such
  // as InterstitialConfig.MinPlayerLevel.
  int& (*integer)(MetagameConfig&);
  float& (*seconds)(MetagameConfig&);
  double minimum;
  double maximum;
};

// The expr argument is pasted after "c.", and the accessor left null tells the rest of the code
// which type the field has.
#define QUILL_INT(name, key, expr, lo, hi)                                       \
  {                                                                              \
    name, key, [](MetagameConfig& c) -> int& { return c.expr; }, nullptr, lo, hi \
  }
#define QUILL_SECONDS(name, key, expr, lo, hi)                                     \
  {                                                                                \
    name, key, nullptr, [](MetagameConfig& c) -> float& { return c.expr; }, lo, hi \
  }

// In the order the remote keys are read.
const NumberField kNumberFields[] = {
    QUILL_INT("RateFirstLevel", "RateFirstLevel", RateFirstLevel, 0, kAnyCount),
    QUILL_INT("RateEachLevel", "RateEachLevel", RateEachLevel, 0, kAnyCount),
    QUILL_SECONDS("AddExtraTime", "AddExtraTime", AddExtraTime, 0, kLongestTime),
    QUILL_INT("MissclickCount", "MissclickCount", MissclickCount, 0, kAnyCount),
    QUILL_SECONDS("SubMissclickTime", "SubMissclickTime", SubMissclickTime, 0, kLongestTime),
    QUILL_INT("MinBannerLevel", "MinBannerLevel", MinBannerLevel, 0, kAnyCount),
    QUILL_SECONDS("LevelTime", "LevelTime", LevelTime, 1, kLongestTime),
    QUILL_INT("LosesForAds", "LosesForAds", LosesForAds, 0, kAnyCount),
    QUILL_INT("FreeHint", "FreeHint", FreeHint, 0, kAnyCount),
    QUILL_INT("TutorialLevels", "TutorialLevels", TutorialLevels, 0, kAnyCount),
    QUILL_SECONDS("TutorialLevelTime", "TutorialLevelTimee", TutorialLevelTime, 1, kLongestTime),
    QUILL_INT("MinPlayerLevel", "MinPlayerLevel", InterstitialConfig.MinPlayerLevel, 0, kAnyCount),
    QUILL_SECONDS("DurationBetweenAds", "DurationBetweenAds", DurationBetweenAds, 0,
                  std::numeric_limits<float>::max()),
    // The invite dialog draws one star per invitation in a single row.
    QUILL_INT("MaxInvite", nullptr, MaxInvite, 1, MetagameConfig::MaxInviteLimit),
    QUILL_INT("HintForInvite", nullptr, HintForInvite, 0, kAnyCount),
};

#undef QUILL_INT
#undef QUILL_SECONDS

std::string Text(double value, bool integer) {
  return integer ? std::to_string(static_cast<long long>(value))
                 : FormatShortest(static_cast<float>(value));
}

// Why the rules cannot work with value, or nothing when they can.
std::string Refusal(const NumberField& f, double value) {
  const bool integer = f.integer != nullptr;
  // This test has to come first: NaN compares false with both bounds and would otherwise pass as
  // valid.
  if (!std::isfinite(value)) return "is not a finite number";
  if (value < f.minimum) return "is below " + Text(f.minimum, integer);
  if (value > f.maximum) return "is above " + Text(f.maximum, integer);
  return {};
}

// The accessors hand out writable references, so the record cannot be const even though this only
// reads it.
double Get(const NumberField& f, MetagameConfig& c) {
  if (f.integer) return f.integer(c);
  return f.seconds(c);
}

}  // namespace

bool MetagameConfig::ClampToValidRanges(const std::string& origin) {
  // A fresh record carries the defaults in its member initialisers, so the table need not repeat
  // them. A LevelTime of 0.5 is below 1 and goes back to 120; a MaxInvite of 12 is above 10 and
  // goes back to 5.
  MetagameConfig defaults;
  bool changed = false;
  for (const NumberField& f : kNumberFields) {
    const double value = Get(f, *this);
    const std::string why = Refusal(f, value);
    if (why.empty()) continue;
    const bool integer = f.integer != nullptr;
    Log::Warning("Configuration " + origin + ": " + f.name + " " + Text(value, integer) + " " +
                 why + "; the default " + Text(Get(f, defaults), integer) + " stands");
    if (integer)
      f.integer(*this) = f.integer(defaults);
    else
      f.seconds(*this) = f.seconds(defaults);
    changed = true;
  }
  for (size_t i = 0; i < Levels.size(); ++i) {
    // CheckLevel must run for each level, even once changed is true, because it also fills the
    // level's Mix.
    if (CheckLevel(Levels[i], i, origin)) changed = true;
  }
  return changed;
}

bool MetagameConfig::CheckLevel(LevelConfig& level, size_t index, const std::string& origin) {
  LevelBaseConfig& base = level.Config;
  const std::string where = "Configuration " + origin + ": level " + std::to_string(index + 1) +
                            " (" + level.LocationID + ")";
  bool changed = false;
  // Parsing replaces the whole Mix, so a repeated check starts again from the words. Kinds itself
  // is not rewritten, so the same bad word is reported again and counts as a change again.
  base.Mix = KindMix::Parse(base.Kinds);
  for (const std::string& problem : base.Mix.Problems) {
    // The rest of the mix still stands; the word left out is drawn as its item allows.
    Log::Warning(where + " kinds: " + problem + "; left out");
    changed = true;
  }
  // RequiredItems of 2 and 1 draw 3 differences, so "missing=3 mirrored=1", which names 4, loses
  // mirrored. With RequiredItems empty the limit is 0 and no kind keeps a count above zero.
  const int differences = base.Differences();
  if (base.Mix.Total() > differences) {
    Log::Warning(where + " kinds name " + std::to_string(base.Mix.Total()) +
                 " differences but the level draws " + std::to_string(differences) +
                 "; the last ones are dropped");
    base.Mix.CutTo(differences);
    changed = true;
  }
  if (!std::isfinite(base.TimeBonus) || base.TimeBonus < 0 || base.TimeBonus > kLongestTime) {
    Log::Warning(where + ": TimeBonus " + FormatShortest(base.TimeBonus) + " is not from 0 to " +
                 Text(kLongestTime, true) + "; the level gets none");
    base.TimeBonus = 0;
    changed = true;
  }
  return changed;
}

void MetagameConfig::Initialize() {
  InitializeRemoteSettings();
}

void MetagameConfig::InitializeRemoteSettings() {
  RemoteConfig* remote = RemoteConfig::Instance();
  // A second call with the same service does nothing, so one update is not handled twice. If the
  // service has been replaced, the old subscription is dropped first.
  if (!remote || remote_ == remote) return;
  ShutdownRemoteSettings();
  remote_ = remote;
  // The callback holds this record's address, so the record must stay where it is until
  // ShutdownRemoteSettings has run.
  remoteToken_ = remote->UpdatedEvent.Add([this] { RemoteSettings_Updated(); });
}

void MetagameConfig::ShutdownRemoteSettings() {
  // The stored pointer is used only while it is still the current service; one that has gone or
  // been replaced is not touched. Clearing it afterwards lets a later call subscribe again.
  if (remote_ && remote_ == RemoteConfig::Instance()) remote_->UpdatedEvent.Remove(remoteToken_);
  remote_ = nullptr;
  remoteToken_ = 0;
}

void MetagameConfig::RemoteSettings_Updated() {
  Log::Message("Received remote settings");
  RemoteConfig* remote = RemoteConfig::Instance();
  if (!remote) return;
  const RemoteConfig& r = *remote;
  for (const NumberField& f : kNumberFields) {
    if (!f.remoteKey) continue;
    const bool integer = f.integer != nullptr;
    const double current = Get(f, *this);
    // The value in force goes along as the fallback for the key.
    const double value = integer ? double(r.GetInt(f.remoteKey, f.integer(*this)))
                                 : double(r.GetFloat(f.remoteKey, f.seconds(*this)));
    // Each field is judged alone, so one refused value does not hold back the others. A remote
    // LevelTime of 0 leaves the present countdown as it is, while 90 is written at once.
    const std::string why = Refusal(f, value);
    if (!why.empty()) {
      // A value the rules cannot work with would end levels at once or hang them; the one in
      // force is known to work.
      Log::Warning(std::string("Remote configuration: ") + f.remoteKey + " " +
                   Text(value, integer) + " " + why + "; " + f.name + " keeps " +
                   Text(current, integer));
      continue;
    }
    if (integer)
      f.integer(*this) = static_cast<int>(value);
    else
      f.seconds(*this) = static_cast<float>(value);
  }
  // These are texts with no range to check, so they are taken as they come, each with its present
  // value as the fallback.
  StableVersionAppStore_ = r.GetString("StableVersionAppStore", StableVersionAppStore_);
  StableVersionGooglePlay_ = r.GetString("StableVersionGooglePlay", StableVersionGooglePlay_);
  LastContentVersionAppStore_ =
      r.GetString("LastContentVersionAppStore", LastContentVersionAppStore_);
  LastContentVersionGooglePlay_ =
      r.GetString("LastContentVersionGooglePlay", LastContentVersionGooglePlay_);
}

// Accepts the bare ID as well as the ID with StorePrefix in front. The pointer leads into
// Products, so it holds only until that list is resized or replaced, and changes made through it
// change the record.
ProductConfig* MetagameConfig::GetProductConfig(const std::string& id) {
  for (ProductConfig& product : Products) {
    if (product.ID == id || product.GetPlatformID() == id) return &product;
  }
  Log::Error("Product not found <" + id + ">");
  return nullptr;
}

}  // namespace quill
