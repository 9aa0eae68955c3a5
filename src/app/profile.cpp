/*
 * Holds the single player record in memory and moves it between storage and the running game.
 * LoadProfile creates the instance if needed and fills the record from the stored XML or with
 * fresh values; Save writes it back whole. The setters change the record first and then raise
 * their event, so a handler that reads the profile sees the new value. They do not save, so a
 * change lasts beyond the run only if Save follows.
 */
#include "app/profile.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "app/data_base.hpp"
#include "app/globals.hpp"
#include "app/xml/xml.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/storage.hpp"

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

}  // namespace

Event<>& Profile::RemoveAdsEvent() {
  static Event<> event;
  // A static initializer runs once, so the empty handler is added on the first call only, however
  // often the event is asked for.
  static const bool seeded = (event.Add([] {}), true);
  (void)seeded;
  return event;
}

LanguageType Profile::DetectLanguage(const std::string& systemLanguage) {
  for (const LanguageRule& rule : kLanguageRules) {
    // The comparison is exact and case-sensitive, so "russian" would not match and would end up as
    // English.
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
  // Read once so that FirstLaunch and LastTime start out equal in a new record.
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
  // The configured hint count needs the database; a profile created before it exists gets 3.
  data.FreeHint = DataBase::Instance() ? DataBase::MetagameConfig().FreeHint : 3;
  return data;
}

void Profile::Initialize() {
  // An existing record is kept, which lets LoadProfile call this without knowing whether the
  // instance is there.
  if (Instance_) return;
  Instance_ = std::make_unique<Profile>();
  Instance_->Data_ = CreateFresh();
}

void Profile::LoadProfile() {
  Initialize();
  const std::string text = Storage::GetString(Key);
  if (text.empty()) {
    Instance_->Data_ = CreateFresh();
    return;
  }
  try {
    Instance_->Data_ = XML::DeserializeFromString<ProfileData>(text);
  } catch (const XmlError& e) {
    Log::Error(std::string("FIX Profile\n") + e.what());
    // The stored text stays where it is; the run carries on with a fresh record, and the first
    // save puts the old text aside before it overwrites the key.
    Instance_->unreadable_ = text;
    Instance_->Data_ = CreateFresh();
  }
}

void Profile::Save(bool withTime) {
  Profile& profile = *Instance_;
  if (withTime) profile.Data_.LastTime = Globals::GetGlobalTime();
  // The old text must be put aside before the write to Key below, which destroys the only other
  // stored copy. Clearing the member afterwards limits this to the first save after a failed load.
  if (profile.unreadable_) {
    // Keep the oldest unreadable copy: it is the one closest to the player's real progress.
    if (!Storage::HasKey(UnreadableKey)) {
      Storage::SetString(UnreadableKey, *profile.unreadable_);
      Log::Warning(std::string("The unreadable profile is kept under \"") + UnreadableKey + "\"");
    }
    profile.unreadable_.reset();
  }
  Storage::SetString(Key, XML::SerializeToString(profile.Data_));
  Storage::Flush();
}

void Profile::Reset() {
  // Replaces only the record: a text still waiting in unreadable_ survives and is put aside by the
  // Save that follows.
  Instance_->Data_ = CreateFresh();
  Save(false);
}

void Profile::ChangeLevel(int level) {
  Data().Level = level;
  LevelChangedEvent.Invoke(level);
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

void Profile::ChangeResourceAmount(DifferenceResourceName resourceName, int amount) {
  if (resourceName != DifferenceResourceName::Hint) return;
  ProfileData& data = Data();
  // Spending stops at zero: a balance of 2 with amount -5 gives max(0, -3) = 0. Adding 3 to it
  // gives 5.
  data.FreeHint = amount < 0 ? std::max(0, data.FreeHint + amount) : data.FreeHint + amount;
}

void Profile::RemoveAds() {
  Data().RemoveAds = true;
  RemoveAdsEvent().Invoke();
}

bool Profile::IsInterstitialEnabled() {
  const ProfileData& data = Data();
  if (data.RemoveAds) return false;
  // The configuration is consulted only while ads are not removed, and the minimum level is
  // inclusive: with a minimum of 5, level 4 gets none and level 5 does.
  const quill::InterstitialConfig& ads = DataBase::MetagameConfig().InterstitialConfig;
  if (!ads.Enabled) return false;
  return data.Level >= ads.MinPlayerLevel;
}

bool Profile::IsAllLevelCompleted() {
  // Level counts from 0, so with 50 configured levels the last one is index 49 and this turns true
  // at 50.
  return Data().Level >= static_cast<int>(DataBase::MetagameConfig().Levels.size());
}

void Profile::UpdateFreeHintTimer(int seconds) {
  ProfileData& data = Data();
  // A timer that is not running returns here, so FirstOpenShop is cleared only on the step that
  // brings a running timer to 0. With 30 left, 45 seconds gives 0 and clears it; 10 seconds leaves
  // 20 and the flag as it was.
  if (data.NextFreeHintTimer <= 0) return;
  data.NextFreeHintTimer = std::max(0, data.NextFreeHintTimer - seconds);
  if (data.NextFreeHintTimer == 0) data.FirstOpenShop = false;
}

void Profile::Destroy() {
  Instance_.reset();
}

}  // namespace quill
