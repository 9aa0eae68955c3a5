#include "app/profile/profile.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "app/config/data_base.hpp"
#include "app/config/globals.hpp"
#include "app/localization/localization.hpp"
#include "app/profile/daily_wins.hpp"
#include "app/profile/player_record.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/numbers.hpp"
#include "platform/engine/storage.hpp"
#include "platform/engine/xml/xml.hpp"

namespace quill {
namespace {

struct LanguageRule {
  std::string_view systemLanguage;
  LanguageType language;
};

// First match wins; anything else plays in English. Plain "Chinese" names no script, so it
// falls through to English as well.
constexpr std::array<LanguageRule, 13> kLanguageRules = {{
    {"Russian", LanguageType::Ru},
    {"Belarusian", LanguageType::Ru},
    {"Ukrainian", LanguageType::Ru},
    {"French", LanguageType::Fr},
    {"Japanese", LanguageType::Jp},
    {"Korean", LanguageType::Ko},
    {"German", LanguageType::De},
    {"Portuguese", LanguageType::PtBr},
    {"Spanish", LanguageType::EsEu},
    {"Italian", LanguageType::It},
    {"Turkish", LanguageType::Tr},
    {"ChineseSimplified", LanguageType::ZhHans},
    {"ChineseTraditional", LanguageType::ZhHant},
}};

// The most a run of the game can store in a counter, and what bounds it. A plain tally is bounded
// by its type only: the code that adds to it saturates.
struct Ceiling {
  int value;
  const char* why;
};

Ceiling NoCeiling() {
  return {std::numeric_limits<int>::max(), ""};
}

// Progress never passes the configured levels. Without a configuration, or with one that lost
// its levels, there is nothing to measure it against, so it stays as stored.
Ceiling LevelCeiling() {
  if (!DataBase::Instance()) return NoCeiling();
  const int levels = static_cast<int>(DataBase::MetagameConfig().Levels.size());
  if (levels <= 0) return NoCeiling();
  return {levels, "is beyond the configured levels"};
}

// The invite dialog stops counting one short of MaxInvite, where the reward is granted; a
// count beyond it would light a star per invitation on every level.
Ceiling InviteCeiling() {
  const int maxInvite =
      DataBase::Instance() ? DataBase::MetagameConfig().MaxInvite : MetagameConfig{}.MaxInvite;
  return {std::max(0, maxInvite - 1), "is beyond the invitations counted"};
}

Ceiling FreeHintTimerCeiling() {
  return {Globals::FreeHintSeconds, "is longer than the free hint's period"};
}

struct CountField {
  const char* name;
  int ProfileData::*member;
  Ceiling (*ceiling)();
};

// Balances, timers and counters: none of them can go below zero.
constexpr CountField kCountFields[] = {
    {"interstitial_ads_watched", &ProfileData::interstitial_ads_watched, &NoCeiling},
    {"rewarded_ads_watched", &ProfileData::rewarded_ads_watched, &NoCeiling},
    {"Level", &ProfileData::Level, &LevelCeiling},
    {"InviteCount", &ProfileData::InviteCount, &InviteCeiling},
    {"FreeHint", &ProfileData::FreeHint, &NoCeiling},
    {"NextFreeHintTimer", &ProfileData::NextFreeHintTimer, &FreeHintTimerCeiling},
    {"LevelsWon", &ProfileData::LevelsWon, &NoCeiling},
    {"DifferencesFound", &ProfileData::DifferencesFound, &NoCeiling},
    {"HintsUsed", &ProfileData::HintsUsed, &NoCeiling},
    {"DailyStreak", &ProfileData::DailyStreak, &NoCeiling},
    {"DailyBestStreak", &ProfileData::DailyBestStreak, &NoCeiling},
    {"DailyLastDay", &ProfileData::DailyLastDay, &NoCeiling},
};

// Times and the paid total: any finite value may stand.
template <typename Number>
struct FiniteField {
  const char* name;
  Number ProfileData::*member;
};

constexpr FiniteField<float> kTimeFields[] = {
    {"FirstLaunch", &ProfileData::FirstLaunch},
    {"LastTime", &ProfileData::LastTime},
    {"TimestampLocal", &ProfileData::TimestampLocal},
};
constexpr FiniteField<double> kTotalField = {"PaidTotal", &ProfileData::PaidTotal};

void WarnOutOfRange(const char* field, const std::string& was, const char* why,
                    const std::string& now) {
  Log::Warning(std::string("Profile: ") + field + " " + was + " " + why + "; set to " + now);
}

// A value no run of the game could have stored (hand-edited, written by a broken build, or
// damaged on disk) is brought into its range, so no part has to guard against it. Answers
// whether anything changed.
bool ClampToValidRanges(ProfileData& data) {
  bool changed = false;
  for (const CountField& f : kCountFields) {
    int& value = data.*f.member;
    if (value < 0) {
      WarnOutOfRange(f.name, std::to_string(value), "is below zero", "0");
      value = 0;
      changed = true;
      continue;
    }
    const Ceiling ceiling = f.ceiling();
    if (value <= ceiling.value) continue;
    WarnOutOfRange(f.name, std::to_string(value), ceiling.why, std::to_string(ceiling.value));
    value = ceiling.value;
    changed = true;
  }
  // Count closes the enumeration; it names no column of the string table.
  if (data.Language == LanguageType::Count) {
    WarnOutOfRange("Language", "Count", "names no language", "En");
    data.Language = ProfileData{}.Language;
    changed = true;
  }
  // A value that is not finite has no nearest valid one; the constructor's 0 stands in.
  const auto finite = [&](const char* name, auto& value) {
    if (std::isfinite(value)) return;
    WarnOutOfRange(name, FormatShortest(value), "is not a finite value", "0");
    value = 0;
    changed = true;
  };
  for (const FiniteField<float>& f : kTimeFields)
    finite(f.name, data.*f.member);
  finite(kTotalField.name, data.*kTotalField.member);
  // Durations of play: finite and never below zero.
  const auto duration = [&](const char* name, auto& value) {
    finite(name, value);
    if (value >= 0) return;
    WarnOutOfRange(name, FormatShortest(value), "is below zero", "0");
    value = 0;
    changed = true;
  };
  duration("BestLevelTime", data.BestLevelTime);
  duration("TotalLevelTime", data.TotalLevelTime);
  return changed;
}

}  // namespace

Event<>& Profile::RemoveAdsEvent() {
  static Event<> event;
  static const bool seeded = (event.Add([] {}), true);
  (void)seeded;
  return event;
}

LanguageType Profile::DetectLanguage(const std::string& systemLanguage) {
  for (const LanguageRule& rule : kLanguageRules) {
    if (rule.systemLanguage == systemLanguage) return rule.language;
  }
  return LanguageType::En;
}

ProfileData Profile::CreateFresh() {
  ProfileData data;
  data.VersionInt = CurrentVersion;
  data.Language = DetectLanguage(Device::systemLanguage());
  data.Level = 0;
  data.PlayerID = Globals::Guest;
  const float now = Globals::GetGlobalTime();
  data.LastTime = now;
  data.FirstLaunch = now;
  data.Haptics = true;
  data.Sound = true;
  data.Music = true;
  data.FirstOpenShop = false;
  data.BuyedHintsPack = false;
  data.Rated = false;
  data.RemoveAds = false;
  data.HasInviteHint = false;
  data.InviteCount = 0;
  data.TimestampLocal = 0;
  data.NextFreeHintTimer = 0;
  data.SocialNetworkType = quill::SocialNetworkType::None;
  data.Relaxed = false;
  data.FreeHint = DataBase::Instance() ? DataBase::MetagameConfig().FreeHint : 3;
  return data;
}

void Profile::Initialize() {
  if (Instance_) return;
  Instance_ = std::make_unique<Profile>();
  Instance_->Data_ = CreateFresh();
  Localization::SetLanguageSource([] { return Data().Language; });
}

void Profile::LoadProfile() {
  Initialize();
  const std::string text = Storage::GetString(Key);
  if (text.empty()) {
    Instance_->Data_ = CreateFresh();
    return;
  }
  std::vector<XmlValueProblem> problems;
  ProfileData loaded;
  try {
    loaded = XML::DeserializeFromString<ProfileData>(text, problems);
  } catch (const XmlError& e) {
    Log::Error(std::string("FIX Profile\n") + e.what());
    // The stored text stays where it is; the run carries on with a fresh record, and the first
    // save puts the old text aside before it overwrites the key.
    Instance_->unreadable_ = text;
    Instance_->Data_ = CreateFresh();
    return;
  }
  // One value that does not read (a language or account kind from a newer build, a damaged
  // number) costs that value only; the player keeps the rest of their progress.
  for (const XmlValueProblem& problem : problems) {
    Log::Warning("Profile: " + problem.Field + " is unreadable (" + problem.Problem +
                 "); it takes its default value");
  }
  const bool clamped = ClampToValidRanges(loaded);
  // What was changed on the way in may be worth more than the default that replaced it, so the
  // text as stored is put aside at the first save, as for text that does not parse at all.
  if (!problems.empty() || clamped) Instance_->unreadable_ = text;
  Instance_->Data_ = std::move(loaded);
}

ProfileData& Profile::Data() {
  if (Instance_) return Instance_->Data_;
  static ProfileData standIn;
  static bool told = false;
  if (!told) {
    Log::Warning("Profile: used before there is one; a fresh record stands in and keeps nothing");
    told = true;
  }
  standIn = CreateFresh();
  return standIn;
}

bool Profile::Save(bool withTime) {
  if (!Instance_) {
    Log::Warning("Profile: nothing to save, there is no profile");
    return false;
  }
  Profile& profile = *Instance_;
  if (withTime) profile.Data_.LastTime = Globals::GetGlobalTime();
  if (profile.unreadable_) {
    // Keep the oldest unreadable copy: it is the one closest to the player's real progress.
    if (!Storage::HasKey(UnreadableKey)) {
      Storage::SetString(UnreadableKey, *profile.unreadable_);
      Log::Warning(std::string("The profile text as stored is kept under \"") + UnreadableKey +
                   "\"");
    }
    profile.unreadable_.reset();
  }
  Storage::SetString(Key, XML::SerializeToString(profile.Data_));
  return Storage::Flush();
}

void Profile::Reset() {
  Initialize();
  Instance_->Data_ = CreateFresh();
  Save(false);
}

void Profile::ChangeLevel(int level) {
  Data().Level = level;
  LevelChangedEvent.Invoke(level);
}

void Profile::RecordWin(int levelIndex, int dailyDay, float seconds) {
  PlayerRecord::LevelWon(seconds);
  // A daily counts towards its streak (once a day), never towards the levels in order.
  if (dailyDay) {
    DailyWins::Record(Data(), dailyDay);
  } else {
    const int count = static_cast<int>(DataBase::MetagameConfig().Levels.size());
    if (levelIndex + 1 <= count && Data().Level < levelIndex + 1) ChangeLevel(levelIndex + 1);
  }
  Save(true);
}

void Profile::Music(bool on) {
  Data().Music = on;
  MusicChangedEvent.Invoke(on);
}

void Profile::Sound(bool on) {
  Data().Sound = on;
  SoundChangedEvent.Invoke(on);
}

void Profile::Haptics(bool on) {
  Data().Haptics = on;
  HapticsChangedEvent.Invoke(on);
}

void Profile::Relaxed(bool on) {
  Data().Relaxed = on;
  RelaxedChangedEvent.Invoke(on);
}

void Profile::ChangeResourceAmount(DifferenceResourceName resourceName, int amount) {
  if (resourceName != DifferenceResourceName::Hint) return;
  ProfileData& data = Data();
  // In 64 bits and clamped back, so no balance, however large it was stored, can overflow.
  const int64_t sum = static_cast<int64_t>(data.FreeHint) + amount;
  data.FreeHint = static_cast<int>(std::clamp<int64_t>(
      sum, amount < 0 ? 0 : std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  if (amount > 0) HintsGrantedEvent.Invoke(amount);
}

void Profile::RemoveAds() {
  Data().RemoveAds = true;
  RemoveAdsEvent().Invoke();
}

bool Profile::IsInterstitialEnabled() {
  const ProfileData& data = Data();
  if (data.RemoveAds) return false;
  const quill::InterstitialConfig& ads = DataBase::MetagameConfig().InterstitialConfig;
  if (!ads.Enabled) return false;
  return data.Level >= ads.MinPlayerLevel;
}

bool Profile::IsAllLevelCompleted() {
  return Data().Level >= static_cast<int>(DataBase::MetagameConfig().Levels.size());
}

void Profile::UpdateFreeHintTimer(int seconds) {
  ProfileData& data = Data();
  if (data.NextFreeHintTimer <= 0) return;
  data.NextFreeHintTimer = std::max(0, data.NextFreeHintTimer - seconds);
  if (data.NextFreeHintTimer == 0) data.FirstOpenShop = false;
}

void Profile::Destroy() {
  Localization::SetLanguageSource(nullptr);
  Instance_.reset();
}

}  // namespace quill
