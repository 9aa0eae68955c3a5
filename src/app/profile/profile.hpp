#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/config/difference_resource_name.hpp"
#include "app/localization/language_type.hpp"
#include "app/profile/profile_data.hpp"
#include "platform/engine/event.hpp"

namespace quill {

// The player's profile for the whole run: one ProfileData record, loaded from storage at
// start-up and written back whole at each save point. Parts read and change Data() directly;
// a change reaches storage at the next Save. Everything but Initialize and LoadProfile needs
// Initialize to have run.
class Profile {
 public:
  static constexpr int CurrentVersion = 1;
  static constexpr const char* Key = "ProfileData";
  // Where a stored text that failed to parse, or had values replaced when it loaded, is kept
  // before a save replaces it.
  static constexpr const char* UnreadableKey = "ProfileData.unreadable";

  static Profile* Instance() { return Instance_.get(); }

  // Creates the singleton holding a fresh record; does nothing if it exists.
  static void Initialize();
  // Replaces the held record with the stored one. Nothing stored: a fresh record (not saved
  // yet). Text that does not parse: logged, kept in storage, and the run goes on with a fresh
  // record. A single value that does not read takes its constructor value and one out of its
  // range is clamped, each with a warning naming the field; the other values load as stored,
  // and the stored text is kept as for text that does not parse.
  static void LoadProfile();
  // withTime first stamps LastTime with the global time; then writes and flushes storage.
  // Answers whether the store reached the disk: false leaves the record in storage's memory,
  // written by the next flush that succeeds. Without a profile nothing is written (the stored
  // one stays as it is) and false comes back.
  static bool Save(bool withTime);
  // A fresh record, saved without time.
  static void Reset();

  // The player's record. Every access goes through here and none needs a guard: without a
  // profile (before start-up makes it, after it is gone) a fresh stand-in answers, what is
  // written into it is dropped at the next call, and the first such use is logged.
  static ProfileData& Data();
  // Language as an index into the string table's columns.
  static int LanguageIndex() { return static_cast<int>(Data().Language); }

  // Sets Level and raises LevelChangedEvent; does not save.
  static void ChangeLevel(int level);
  // The level of this index (or the daily of dailyDay, when not 0) is won after seconds of
  // play: it counts in the player's record, the next level in order opens (a replay never
  // lowers the progress) or the daily counts towards its streak, and the record is saved with
  // the time, so the win survives whatever comes next. Called once per win: every call counts.
  static void RecordWin(int levelIndex, int dailyDay, float seconds);
  // Setting raises the matching changed notification; none of them saves.
  static bool Music() { return Data().Music; }
  static void Music(bool on);
  static bool Sound() { return Data().Sound; }
  static void Sound(bool on);
  static bool Haptics() { return Data().Haptics; }
  static void Haptics(bool on);
  // Levels without the countdown, its end alert and the wrong-tap penalty.
  static bool Relaxed() { return Data().Relaxed; }
  static void Relaxed(bool on);
  // Only Hint is handled; a negative amount never takes the balance below 0. A positive amount
  // raises HintsGrantedEvent with it once the balance holds it.
  static void ChangeResourceAmount(DifferenceResourceName resourceName, int amount);
  // Marks remove-ads as owned and raises RemoveAdsEvent.
  static void RemoveAds();
  static bool IsInterstitialEnabled();
  static bool IsAllLevelCompleted();
  // Counts the free-hint timer down, clamped at 0; reaching 0 this way clears FirstOpenShop.
  static void UpdateFreeHintTimer(int seconds);

  // A record as a new player gets it: constructor values plus the reset, language detected
  // from the device and hints from the configuration.
  static ProfileData CreateFresh();
  // The profile language for a system-language name ("Russian" gives Ru); unknown names En.
  static LanguageType DetectLanguage(const std::string& systemLanguage);

  // Ends the singleton so a test can start the next run from nothing. The game never calls it.
  static void Destroy();

  static inline Event<int> LevelChangedEvent;
  static inline Event<bool> MusicChangedEvent;
  static inline Event<bool> SoundChangedEvent;
  static inline Event<bool> HapticsChangedEvent;
  static inline Event<bool> RelaxedChangedEvent;
  // Hints given to the player (bought, won from an ad, free), with how many.
  static inline Event<int> HintsGrantedEvent;
  // Starts with one empty handler, so raising it never finds it empty.
  static Event<>& RemoveAdsEvent();

 private:
  ProfileData Data_;
  // The stored text that failed to parse or was changed at load, until a save has put it aside.
  std::optional<std::string> unreadable_;

  static inline std::unique_ptr<Profile> Instance_;
};

}  // namespace quill
