// The profile: fresh records, loading old and unreadable texts, saving, and the small rules.

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/config/globals.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/numbers.hpp"
#include "platform/engine/xml/xml.hpp"
#include "support/app_fixture.hpp"

namespace quill {
namespace {

using test::AppFixture;

// The text with the first element called name cut out, tags included, to imitate a save from
// before that field existed. From <A>1</A><B>2</B> without A, <B>2</B> remains. If either tag is
// missing the text comes back unchanged, so callers check that the cut happened or store a value
// that would show.
std::string WithoutElement(std::string text, const std::string& name) {
  const size_t start = text.find("<" + name + ">");
  const std::string close = "</" + name + ">";
  // When the opening tag is missing, start is npos and this search finds nothing either, so the
  // test below covers both tags before any arithmetic is done on them.
  const size_t end = text.find(close, start);
  if (start == std::string::npos || end == std::string::npos) return text;
  return text.erase(start, end + close.size() - start);
}

// The text with the first element called name holding value instead.
std::string WithElementText(std::string text, const std::string& name, const std::string& value) {
  const std::string open = "<" + name + ">";
  const size_t start = text.find(open);
  const size_t end = text.find("</" + name + ">", start);
  if (start == std::string::npos || end == std::string::npos) return text;
  // Replaces just what lies between the tags. In <Level>2</Level> the opening tag takes 7
  // characters and the closing one starts at 8, so 8 - 0 - 7 = 1 character is replaced.
  return text.replace(start + open.size(), end - start - open.size(), value);
}

// A stored record in which every field differs from the constructor's value, so a field that
// fell back to its default, or one that did not load, shows.
ProfileData StoredRecord() {
  // Needs the app fixture to be up first where the configuration matters, since a fresh record
  // takes its hints from it. The numbers set here stay inside the limits that loading enforces
  // (Level up to 3, InviteCount up to 4, NextFreeHintTimer up to 86400), so an undamaged record
  // loads without a warning.
  ProfileData d = Profile::CreateFresh();
  d.Segment = "B";
  d.Region = "German";
  d.LastUpdated = "yesterday";
  d.interstitial_ads_watched = 6;
  d.rewarded_ads_watched = 5;
  d.Level = 2;
  d.Language = LanguageType::De;
  d.Haptics = false;
  d.FirstLaunch = 250000000.0f;
  d.FirstOpenShop = true;
  d.InviteCount = 2;
  d.TimestampLocal = 123.5f;
  d.Rated = true;
  d.RemoveAds = true;
  d.BuyedHintsPack = true;
  d.FreeHint = 7;
  d.HasInviteHint = true;
  d.NextFreeHintTimer = 500;
  d.IsFirstStart = true;
  d.PaidTotal = 4.99;
  d.Currency = "EUR";
  d.LevelsWon = 4;
  d.DifferencesFound = 29;
  d.HintsUsed = 3;
  d.BestLevelTime = 41.5f;
  d.TotalLevelTime = 250.25;
  return d;
}

// The field name serves twice: as the element to damage and as the word the warning must start
// with after "Profile: ".
struct BadFieldCase {
  const char* field;
  const char* text;
  // What the field holds after loading; every other field keeps its stored value.
  void (*expect)(ProfileData&);
};

// One damaged or out-of-range value costs that value only: it takes its constructor value or
// the nearest valid one with a warning naming it, and the stored text is kept aside.
TEST(Profile, OneBadValueCostsOnlyThatValue) {
  // A number that reads but is out of range moves to the nearest limit: FreeHint -5 becomes 0, and
  // Level 7 becomes 3, the fixture's level count. Text that does not read as the field's type
  // falls back to the constructor's value: 99999999999 does not fit an int, so FreeHint becomes 3.
  // Infinities and NaN count as unreadable too. SocialNetworkType expects no change because the
  // stored record already holds its constructor value.
  const BadFieldCase cases[] = {
      {"Language", "Klingon", [](ProfileData& d) { d.Language = LanguageType::En; }},
      {"Language", "Count", [](ProfileData& d) { d.Language = LanguageType::En; }},
      {"SocialNetworkType", "Facebook2", [](ProfileData&) {}},
      {"Level", "abc", [](ProfileData& d) { d.Level = 0; }},
      {"Level", "-1", [](ProfileData& d) { d.Level = 0; }},
      {"Level", "7", [](ProfileData& d) { d.Level = 3; }},
      {"FreeHint", "-5", [](ProfileData& d) { d.FreeHint = 0; }},
      {"FreeHint", "99999999999", [](ProfileData& d) { d.FreeHint = 3; }},
      {"NextFreeHintTimer", "-30", [](ProfileData& d) { d.NextFreeHintTimer = 0; }},
      {"InviteCount", "-1", [](ProfileData& d) { d.InviteCount = 0; }},
      {"InviteCount", "2000000000", [](ProfileData& d) { d.InviteCount = 4; }},
      {"InviteCount", "2147483647", [](ProfileData& d) { d.InviteCount = 4; }},
      {"NextFreeHintTimer", "2147483647", [](ProfileData& d) { d.NextFreeHintTimer = 86400; }},
      {"rewarded_ads_watched", "-2", [](ProfileData& d) { d.rewarded_ads_watched = 0; }},
      {"interstitial_ads_watched", "x", [](ProfileData& d) { d.interstitial_ads_watched = 0; }},
      {"LastTime", "1e999", [](ProfileData& d) { d.LastTime = 0; }},
      {"LastTime", "nan", [](ProfileData& d) { d.LastTime = 0; }},
      {"FirstLaunch", "-inf", [](ProfileData& d) { d.FirstLaunch = 0; }},
      {"TimestampLocal", "Infinity", [](ProfileData& d) { d.TimestampLocal = 0; }},
      {"PaidTotal", "NaN", [](ProfileData& d) { d.PaidTotal = 0; }},
      {"Haptics", "maybe", [](ProfileData& d) { d.Haptics = true; }},
      {"Rated", "", [](ProfileData& d) { d.Rated = false; }},
      {"LevelsWon", "-1", [](ProfileData& d) { d.LevelsWon = 0; }},
      {"HintsUsed", "-4", [](ProfileData& d) { d.HintsUsed = 0; }},
      {"DifferencesFound", "many", [](ProfileData& d) { d.DifferencesFound = 0; }},
      {"BestLevelTime", "-3", [](ProfileData& d) { d.BestLevelTime = 0; }},
      {"TotalLevelTime", "nan", [](ProfileData& d) { d.TotalLevelTime = 0; }},
  };
  for (const BadFieldCase& c : cases) {
    // A new app for each case: the copy kept aside is not replaced once it exists, so one left by
    // an earlier case would hide this one's.
    AppFixture app;
    const ProfileData stored = StoredRecord();
    const std::string text = WithElementText(XML::SerializeToString(stored), c.field, c.text);
    // Proves that the damage took effect. A misspelt element name would leave the text unchanged
    // and the case would test a healthy record.
    ASSERT_NE(text, XML::SerializeToString(stored)) << c.field;
    Storage::SetString(Profile::Key, text);
    LogCapture log;
    // Initialize creates the profile with a fresh record, and LoadProfile then reads the stored
    // text into it, so the text has to be in storage before this point.
    Profile::Initialize();
    Profile::LoadProfile();

    // Comparing whole serialized records checks the damaged field and its untouched neighbours in
    // one go.
    ProfileData expected = stored;
    c.expect(expected);
    EXPECT_EQ(XML::SerializeToString(Profile::Data()), XML::SerializeToString(expected))
        << c.field << " " << c.text;
    ASSERT_EQ(log.Lines().size(), 1u) << c.field << " " << c.text;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    // rfind with position 0 matches at the start of the line or not at all. The space after the
    // field name keeps Level from matching LevelsWon.
    EXPECT_EQ(log.Lines()[0].text.rfind(std::string("Profile: ") + c.field + " ", 0), 0u)
        << log.Lines()[0].text;

    // Saving without time leaves LastTime alone, so the stored text can be compared exactly. The
    // damaged original moves to its own key as the mended record takes its place.
    Profile::Save(false);
    EXPECT_EQ(Storage::GetString(Profile::UnreadableKey), text) << c.field << " " << c.text;
    EXPECT_EQ(Storage::GetString(Profile::Key), XML::SerializeToString(expected));
  }
}

// The upper limits themselves are valid: Level 3 means that all three fixture levels are done, and
// 4 invites and 86400 seconds are the values that larger ones are cut to. A negative LastTime is
// accepted, unlike a negative count.
TEST(Profile, ValuesInRangeLoadWithoutWarningsAndNothingIsKeptAside) {
  const std::pair<const char*, const char*> cases[] = {{"Level", "3"},
                                                       {"Level", "0"},
                                                       {"FreeHint", "0"},
                                                       {"InviteCount", "4"},
                                                       {"NextFreeHintTimer", "86400"},
                                                       {"LastTime", "-16"},
                                                       {"Language", "ZhHant"}};
  for (const auto& [field, value] : cases) {
    AppFixture app;
    const std::string text = WithElementText(XML::SerializeToString(StoredRecord()), field, value);
    Storage::SetString(Profile::Key, text);
    LogCapture log;
    Profile::Initialize();
    Profile::LoadProfile();
    Profile::Save(false);
    // The text after << is evaluated only when the check fails, so Lines()[0] is not reached while
    // the list is empty.
    EXPECT_TRUE(log.Lines().empty()) << field << " " << value << ": " << log.Lines()[0].text;
    EXPECT_FALSE(Storage::HasKey(Profile::UnreadableKey)) << field << " " << value;
    // Loading and saving without time must give back the same text, character for character.
    EXPECT_EQ(Storage::GetString(Profile::Key), text);
  }
}

// Without levels to measure it against (no configuration, or one that failed to load), stored
// progress is not cut down.
TEST(Profile, LevelIsKeptWhenNoLevelsAreConfigured) {
  // Covers both ways of having no levels: no configuration at all, and one whose level list is
  // empty. With the three fixture levels, 40 would be cut to 3.
  for (const bool withDataBase : {false, true}) {
    AppFixture app(withDataBase);
    if (withDataBase) DataBase::MetagameConfig().Levels.clear();
    ProfileData stored = StoredRecord();
    stored.Level = 40;
    Storage::SetString(Profile::Key, XML::SerializeToString(stored));
    LogCapture log;
    Profile::Initialize();
    Profile::LoadProfile();
    EXPECT_EQ(Profile::Data().Level, 40) << withDataBase;
    EXPECT_FALSE(log.ContainsSubstring("Level")) << withDataBase;
  }
}

// A real store file: the next run reads the mended profile, and the copy kept aside survives.
TEST(Profile, AStoreFileWithABadLanguageKeepsTheProgress) {
  // The process id keeps two test processes running at the same time out of each other's
  // directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("quill_profile_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "storage.xml";
  const std::string text =
      WithElementText(XML::SerializeToString(StoredRecord()), "Language", "Klingon");
  ASSERT_TRUE(Storage::WriteFileAtomically(file, Storage::Serialize({{Profile::Key, text}})));

  // The first run meets the damaged text, mends it and saves. The second must find a readable
  // language and give no warning, with level and hints still as stored.
  for (int run = 0; run < 2; ++run) {
    // Opened before the app exists and closed after the inner block has destroyed it, so the store
    // is there for as long as the app can use it.
    Storage::Open(file);
    {
      AppFixture app;
      LogCapture log;
      Profile::Initialize();
      Profile::LoadProfile();
      EXPECT_EQ(Profile::Data().Level, 2) << "run " << run;
      EXPECT_EQ(Profile::Data().FreeHint, 7) << "run " << run;
      EXPECT_EQ(Profile::Data().Language, LanguageType::En) << "run " << run;
      EXPECT_EQ(log.ContainsSubstring("Profile: Language is unreadable"), run == 0) << run;
      EXPECT_FALSE(log.ContainsSubstring("FIX Profile"));
      Profile::Save(true);
    }
    Storage::Close();
  }
  // Read from the disk after Close, so the checks see what was really written and not what the
  // store held in memory.
  std::map<std::string, std::string> entries;
  std::string error;
  std::ifstream in(file, std::ios::binary);
  const std::string onDisk{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_TRUE(Storage::Parse(onDisk, entries, error)) << error;
  // Still the damaged original after two saves: the second run's save did not replace it with the
  // mended text.
  EXPECT_EQ(entries[Profile::UnreadableKey], text);
  EXPECT_EQ(XML::DeserializeFromString<ProfileData>(entries[Profile::Key]).Level, 2);
  std::filesystem::remove_all(dir);
}

struct LanguageCase {
  const char* system;
  LanguageType expected;
};

// The detection table itself lives in the profile code; these are the cases around it: several
// system languages sharing one text column, and the fallbacks to English (plain Chinese has no
// script to choose a column by).
TEST(Profile, LanguageFollowsTheSystemLanguage) {
  const LanguageCase cases[] = {
      {"Russian", LanguageType::Ru},
      {"Ukrainian", LanguageType::Ru},
      {"ChineseTraditional", LanguageType::ZhHant},
      {"Chinese", LanguageType::En},
      {"Polish", LanguageType::En},
      {"", LanguageType::En},
  };
  for (const LanguageCase& c : cases) {
    AppFixture app;
    // Must come before the profile is set up, because a fresh record takes its language from the
    // device.
    Device::SetSystemLanguage(c.system);
    Profile::Initialize();
    Profile::LoadProfile();
    EXPECT_EQ(Profile::Data().Language, c.expected) << c.system;
    // The index is the enum's own number, which is also the column that localized texts are read
    // from.
    EXPECT_EQ(Profile::LanguageIndex(), static_cast<int>(c.expected)) << c.system;
  }
}

TEST(Profile, FirstRunStartsFresh) {
  AppFixture app;
  Profile::Initialize();
  Profile::LoadProfile();
  const ProfileData& data = Profile::Data();
  EXPECT_EQ(data.VersionInt, 1);
  EXPECT_EQ(data.PlayerID, "guest");
  EXPECT_EQ(data.FreeHint, 4) << "hints come from the fixture configuration";
  EXPECT_FALSE(data.IsFirstStart);
  EXPECT_TRUE(data.Sound);
  EXPECT_TRUE(data.Music);
  EXPECT_TRUE(data.Haptics);
  // Exact equality needs a clock that does not move between loading and this check.
  EXPECT_EQ(data.FirstLaunch, Globals::GetGlobalTime());
  EXPECT_EQ(data.LastTime, data.FirstLaunch);
  EXPECT_FALSE(Storage::HasKey(Profile::Key)) << "a fresh record is not saved by loading";
}

// Three is the constructor's own value, the same one an unreadable FreeHint falls back to. With
// the fixture's configuration a fresh record has four.
TEST(Profile, WithoutConfigurationAFreshRecordHasThreeHints) {
  AppFixture app(/*withDataBase=*/false);
  Profile::Initialize();
  EXPECT_EQ(Profile::Data().FreeHint, 3);
}

TEST(Profile, GlobalTimeCountsFromTheStartOf2017) {
  AppFixture app;
  // Midnight on 2 January is one full day after the start of the year: 24 * 3600 = 86400 seconds.
  Device::SetLocalNow(DateTime::FromCivil(2017, 1, 2));
  EXPECT_EQ(Globals::GetGlobalTime(), 86400.0f);
}

TEST(Profile, TwoSavesWithoutTimeGiveIdenticalText) {
  AppFixture app;
  Profile::Initialize();
  Profile::LoadProfile();
  Profile::Save(false);
  const std::string first = Storage::GetString(Profile::Key);
  // An hour passes between the two saves, so a time stamp that slipped into a save without time
  // would change the text.
  Device::SetLocalNow(Device::LocalNow().AddSeconds(3600));
  Profile::Save(false);
  EXPECT_EQ(Storage::GetString(Profile::Key), first);
  Profile::Save(true);
  EXPECT_NE(Storage::GetString(Profile::Key), first) << "a save with time stamps LastTime";
  EXPECT_EQ(Profile::Data().LastTime, Globals::GetGlobalTime());
}

// The pointer to member lets one loop read a different bool of the record for each case.
struct MissingElementCase {
  const char* element;
  bool ProfileData::*field;
  bool expected;
};

// Texts from before a setting existed load with the constructor's value for it: vibration
// on, but sound and music off.
TEST(Profile, MissingSettingsTakeConstructorValues) {
  // The constructor's values are not those of a first run: a fresh record has sound and music on,
  // but a stored text without the elements leaves both off.
  const MissingElementCase cases[] = {
      {"Sound", &ProfileData::Sound, false},
      {"Music", &ProfileData::Music, false},
      {"Haptics", &ProfileData::Haptics, true},
  };
  for (const MissingElementCase& c : cases) {
    AppFixture app;
    ProfileData stored = Profile::CreateFresh();
    // Stored as the opposite of what is expected, so the result can come only from the missing
    // element. In the Sound case true is stored and then cut out, and false must load.
    stored.Sound = stored.Music = !c.expected;
    stored.Haptics = !c.expected;
    Storage::SetString(Profile::Key, WithoutElement(XML::SerializeToString(stored), c.element));
    Profile::Initialize();
    Profile::LoadProfile();
    EXPECT_EQ(Profile::Data().*c.field, c.expected) << c.element;
  }
}

// A save from before relaxed mode existed has no element for it: it loads with the countdown
// on, and the next save writes the setting as the record's last element.
TEST(Profile, ASaveWithoutRelaxedLoadsItOffAndTheNextSaveAddsItLast) {
  AppFixture app;
  ProfileData stored = StoredRecord();
  // Set to the opposite of the default before the element is cut, so a cut that missed would load
  // as true and fail below.
  stored.Relaxed = true;
  const std::string old = WithoutElement(XML::SerializeToString(stored), "Relaxed");
  ASSERT_EQ(old.find("Relaxed"), std::string::npos);
  Storage::SetString(Profile::Key, old);
  Profile::Initialize();
  Profile::LoadProfile();
  EXPECT_FALSE(Profile::Relaxed());
  EXPECT_EQ(Profile::Data().FreeHint, 7) << "the rest of the old save loads as stored";
  EXPECT_FALSE(Storage::HasKey(Profile::UnreadableKey)) << "a missing element is no damage";

  Profile::Relaxed(true);
  Profile::Save(false);
  const std::string saved = Storage::GetString(Profile::Key);
  const std::string element = "<Relaxed>true</Relaxed>";
  const size_t relaxed = saved.find(element);
  ASSERT_NE(relaxed, std::string::npos) << saved;
  const size_t currency = saved.find("</Currency>");
  ASSERT_NE(currency, std::string::npos) << saved;
  // currency points at the < of the closing tag, and searching from one further on finds the < of
  // whatever comes next. If that is where Relaxed starts, nothing stands between the two.
  EXPECT_EQ(saved.find('<', currency + 1), relaxed)
      << "right after the last field an old build knows";

  // Dropping the instance forces the value to come from storage. Without this the check could pass
  // on the record still in memory.
  Profile::Destroy();
  Profile::Initialize();
  Profile::LoadProfile();
  EXPECT_TRUE(Profile::Relaxed());
}

// A save from before the player's record has none of its elements: it reads as nothing won,
// found or used and no times, the rest loads as stored, and the next save writes the record
// after every older field.
TEST(Profile, ASaveFromBeforeTheRecordReadsItAsNone) {
  AppFixture app;
  // The stored record has nonzero values in all five elements (4, 29, 3, 41.5 and 250.25), so the
  // zeros expected below show that the elements were really gone.
  std::string old = XML::SerializeToString(StoredRecord());
  for (const char* element :
       {"LevelsWon", "DifferencesFound", "HintsUsed", "BestLevelTime", "TotalLevelTime"})
    old = WithoutElement(old, element);
  ASSERT_EQ(old.find("LevelsWon"), std::string::npos);
  Storage::SetString(Profile::Key, old);
  LogCapture log;
  Profile::Initialize();
  Profile::LoadProfile();
  // Nothing may be logged: a missing element takes its default silently, while a damaged one gives
  // a warning.
  EXPECT_TRUE(log.Lines().empty());
  const ProfileData& d = Profile::Data();
  EXPECT_EQ(d.LevelsWon, 0);
  EXPECT_EQ(d.DifferencesFound, 0);
  EXPECT_EQ(d.HintsUsed, 0);
  EXPECT_EQ(d.BestLevelTime, 0);
  EXPECT_EQ(d.TotalLevelTime, 0);
  EXPECT_EQ(d.Level, 2) << "the rest of the old save loads as stored";
  EXPECT_FALSE(Storage::HasKey(Profile::UnreadableKey)) << "a missing element is no damage";

  Profile::Save(false);
  const std::string saved = Storage::GetString(Profile::Key);
  EXPECT_GT(saved.find("<LevelsWon>0</LevelsWon>"), saved.find("</Relaxed>")) << saved;
  EXPECT_GT(saved.find("<TotalLevelTime>0</TotalLevelTime>"), saved.find("</LevelsWon>"));
}

// A save from before the daily picture has none of its fields: the streak, the longest one and
// the last day won all read as none, and the next save writes them last, in that order.
TEST(Profile, ASaveWithoutTheDailyFieldsReadsThemAsNoneAndTheNextSaveAddsThemLast) {
  AppFixture app;
  ProfileData stored = StoredRecord();
  // Nonzero, so a field that was not cut out would show as something other than none.
  stored.DailyStreak = 4;
  stored.DailyBestStreak = 9;
  stored.DailyLastDay = 20000;
  std::string old = XML::SerializeToString(stored);
  for (const char* name : {"DailyStreak", "DailyBestStreak", "DailyLastDay"})
    old = WithoutElement(old, name);
  // The three names share this prefix, so one search proves that none is left.
  ASSERT_EQ(old.find("Daily"), std::string::npos);
  Storage::SetString(Profile::Key, old);
  Profile::Initialize();
  Profile::LoadProfile();
  EXPECT_EQ(Profile::Data().DailyStreak, 0);
  EXPECT_EQ(Profile::Data().DailyBestStreak, 0);
  EXPECT_EQ(Profile::Data().DailyLastDay, 0);
  EXPECT_EQ(Profile::Data().FreeHint, 7) << "the rest of the old save loads as stored";
  EXPECT_FALSE(Storage::HasKey(Profile::UnreadableKey)) << "a missing element is no damage";

  Profile::Data().DailyStreak = 2;
  Profile::Data().DailyBestStreak = 3;
  Profile::Data().DailyLastDay = 20001;
  Profile::Save(false);
  const std::string saved = Storage::GetString(Profile::Key);
  const size_t streak = saved.find("<DailyStreak>2</DailyStreak>");
  const size_t best = saved.find("<DailyBestStreak>3</DailyBestStreak>");
  const std::string lastDay = "<DailyLastDay>20001</DailyLastDay>";
  const size_t last = saved.find(lastDay);
  ASSERT_NE(last, std::string::npos) << saved;
  // The last position was asserted above, so it is a real one. A missing earlier element would be
  // npos, the largest value, and would break this chain of comparisons.
  EXPECT_LT(saved.find("</Relaxed>"), streak);
  EXPECT_LT(streak, best);
  EXPECT_LT(best, last);
  // The next tag after the last day is the record's closing one, so no field follows it.
  EXPECT_EQ(saved.find('<', last + lastDay.size()), saved.find("</ProfileData>")) << saved;

  // Started again from storage, so the values must have survived being written and read, not just
  // stayed in memory.
  Profile::Destroy();
  Profile::Initialize();
  Profile::LoadProfile();
  EXPECT_EQ(Profile::Data().DailyStreak, 2);
  EXPECT_EQ(Profile::Data().DailyBestStreak, 3);
  EXPECT_EQ(Profile::Data().DailyLastDay, 20001);
}

TEST(Profile, StoredLanguageWinsOverTheDevice) {
  AppFixture app;
  Device::SetSystemLanguage("German");
  Profile::Initialize();
  Profile::LoadProfile();
  // Needed because loading does not store a fresh record. Without this save the second start would
  // find nothing and follow the device to Japanese.
  Profile::Save(false);
  Profile::Destroy();
  Device::SetSystemLanguage("Japanese");
  Profile::Initialize();
  Profile::LoadProfile();
  EXPECT_EQ(Profile::Data().Language, LanguageType::De);
}

// start and expected are hint counts. They are given for the other resource names too, to show
// that those leave the hints alone.
struct ResourceCase {
  DifferenceResourceName name;
  int start;
  int amount;
  int expected;
};

// The count stops at both ends: 3 - 5 gives 0 rather than -2, and INT_MAX - 1 plus 5 gives INT_MAX
// rather than overflowing. None and Count name no stored resource, so the hints stay at 3.
TEST(Profile, ChangeResourceAmount) {
  const ResourceCase cases[] = {
      {DifferenceResourceName::Hint, 3, -5, 0},
      {DifferenceResourceName::Hint, 3, 2, 5},
      {DifferenceResourceName::Hint, 3, 0, 3},
      {DifferenceResourceName::Hint, 3, -3, 0},
      {DifferenceResourceName::None, 3, 2, 3},
      {DifferenceResourceName::Count, 3, -1, 3},
      {DifferenceResourceName::Hint, INT_MAX - 1, 5, INT_MAX},
  };
  AppFixture app;
  // Initialize alone is enough here, since it already provides a fresh record to work on.
  Profile::Initialize();
  for (const ResourceCase& c : cases) {
    Profile::Data().FreeHint = c.start;
    Profile::ChangeResourceAmount(c.name, c.amount);
    EXPECT_EQ(Profile::Data().FreeHint, c.expected)
        << static_cast<int>(c.name) << " " << c.start << " " << c.amount;
  }
}

struct TimerCase {
  int left;
  int seconds;
  bool openShop;
  int expectedLeft;
  bool expectedOpenShop;
};

// FirstOpenShop is cleared in the step in which the timer runs out: 30 - 30 reaches 0 and clears
// it, while 30 - 10 leaves 20 and keeps it. A timer already at 0 does not run out again, so the
// flag stays set in the last case.
TEST(Profile, UpdateFreeHintTimer) {
  const TimerCase cases[] = {
      {30, 100, true, 0, false},
      {30, 30, true, 0, false},
      {30, 10, true, 20, true},
      {0, 100, true, 0, true},
  };
  AppFixture app;
  Profile::Initialize();
  for (const TimerCase& c : cases) {
    Profile::Data().NextFreeHintTimer = c.left;
    Profile::Data().FirstOpenShop = c.openShop;
    Profile::UpdateFreeHintTimer(c.seconds);
    EXPECT_EQ(Profile::Data().NextFreeHintTimer, c.expectedLeft) << c.left << " - " << c.seconds;
    EXPECT_EQ(Profile::Data().FirstOpenShop, c.expectedOpenShop) << c.left << " - " << c.seconds;
  }
}

TEST(Profile, InterstitialsNeedTheSwitchTheLevelAndNoRemoveAds) {
  AppFixture app;
  Profile::Initialize();
  Profile::Data().Level = 1;
  EXPECT_FALSE(Profile::IsInterstitialEnabled()) << "below the fixture's MinPlayerLevel 2";
  // The minimum level itself is enough.
  Profile::Data().Level = 2;
  EXPECT_TRUE(Profile::IsInterstitialEnabled());
  DataBase::MetagameConfig().InterstitialConfig.Enabled = false;
  EXPECT_FALSE(Profile::IsInterstitialEnabled());
  DataBase::MetagameConfig().InterstitialConfig.Enabled = true;

  int raised = 0;
  // The event is static and outlives this test, and the handler refers to a local, so it has to be
  // removed before the test ends.
  const auto token = Profile::RemoveAdsEvent().Add([&] { ++raised; });
  // Well above the minimum level, and the switch is back on, so the final check can fail to show
  // ads for one reason only: RemoveAds.
  Profile::Data().Level = 50;
  Profile::RemoveAds();
  Profile::RemoveAdsEvent().Remove(token);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(Profile::Data().RemoveAds);
  EXPECT_FALSE(Profile::IsInterstitialEnabled());
}

// Runs without an app or a profile: the handler must be there from the start. A test that adds its
// own handler therefore removes it by token and leaves this one in place.
TEST(Profile, RemoveAdsEventStartsWithAHandler) {
  EXPECT_GE(Profile::RemoveAdsEvent().Count(), 1u);
}

TEST(Profile, AllLevelsCompletedFromTheConfiguredCount) {
  AppFixture app;
  Profile::Initialize();
  ASSERT_EQ(DataBase::MetagameConfig().Levels.size(), 3u);
  const std::pair<int, bool> cases[] = {{0, false}, {2, false}, {3, true}, {4, true}};
  for (const auto& [level, completed] : cases) {
    // Written straight into the record, so the cut to the configured count that loading makes does
    // not apply and 4 can be tried as well. Level 2 still has the last level to play, and 3 means
    // that all are done.
    Profile::Data().Level = level;
    EXPECT_EQ(Profile::IsAllLevelCompleted(), completed) << level;
  }
}

TEST(Profile, SettersRaiseTheirNotifications) {
  AppFixture app;
  Profile::Initialize();
  std::vector<std::string> seen;
  // These events are static, and the handlers write to a local vector. Each token is kept so that
  // its handler can be removed before the vector is gone.
  auto music =
      Profile::MusicChangedEvent.Add([&](bool v) { seen.push_back("music " + ToText(v)); });
  auto sound =
      Profile::SoundChangedEvent.Add([&](bool v) { seen.push_back("sound " + ToText(v)); });
  auto haptics =
      Profile::HapticsChangedEvent.Add([&](bool v) { seen.push_back("haptics " + ToText(v)); });
  auto relaxed =
      Profile::RelaxedChangedEvent.Add([&](bool v) { seen.push_back("relaxed " + ToText(v)); });
  auto level = Profile::LevelChangedEvent.Add([&](int v) { seen.push_back("level " + ToText(v)); });
  Profile::Music(false);
  Profile::Sound(false);
  Profile::Haptics(false);
  Profile::Relaxed(true);
  // Six is past the fixture's three levels and is still kept: the cut to the level count belongs
  // to loading, not to this setter.
  Profile::ChangeLevel(6);
  Profile::MusicChangedEvent.Remove(music);
  Profile::SoundChangedEvent.Remove(sound);
  Profile::HapticsChangedEvent.Remove(haptics);
  Profile::RelaxedChangedEvent.Remove(relaxed);
  Profile::LevelChangedEvent.Remove(level);
  EXPECT_EQ(seen, (std::vector<std::string>{"music false", "sound false", "haptics false",
                                            "relaxed true", "level 6"}));
  EXPECT_FALSE(Profile::Music());
  EXPECT_FALSE(Profile::Sound());
  EXPECT_FALSE(Profile::Haptics());
  EXPECT_EQ(Profile::Data().Level, 6);
  EXPECT_FALSE(Storage::HasKey(Profile::Key)) << "changes wait for the next save";
}

TEST(Profile, ResetSavesAFreshRecord) {
  AppFixture app;
  Profile::Initialize();
  Profile::Data().Level = 9;
  // Unlike the setters, this writes to storage at once, so no Save is called before the stored
  // text is read.
  Profile::Reset();
  EXPECT_EQ(Profile::Data().Level, 0);
  EXPECT_EQ(XML::DeserializeFromString<ProfileData>(Storage::GetString(Profile::Key)).Level, 0);
}

TEST(Profile, UnreadableTextIsLoggedAndKeptUntilTheFirstSave) {
  AppFixture app;
  // The root element is never closed, so the text as a whole does not parse. Its Level of 3 cannot
  // be rescued the way the good fields around one bad value are.
  const std::string garbage = "<ProfileData><Level>3</Level>";
  Storage::SetString(Profile::Key, garbage);
  LogCapture log;
  Profile::Initialize();
  Profile::LoadProfile();
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text.rfind("FIX Profile\n", 0), 0u) << log.Lines()[0].text;
  EXPECT_GT(log.Lines()[0].text.size(), std::string("FIX Profile\n").size())
      << "the parser's error follows";
  EXPECT_EQ(Profile::Data().Level, 0) << "the run goes on with a fresh record";
  // Loading leaves the storage untouched. A run that ends before its first save still has the
  // original text under its own key.
  EXPECT_EQ(Storage::GetString(Profile::Key), garbage);
  EXPECT_FALSE(Storage::HasKey(Profile::UnreadableKey));

  Profile::Save(false);
  EXPECT_EQ(Storage::GetString(Profile::UnreadableKey), garbage);
  // The fresh record has taken the place of the broken text, so the next load can read it.
  EXPECT_NO_THROW(XML::DeserializeFromString<ProfileData>(Storage::GetString(Profile::Key)));
}

TEST(Profile, TheOldestUnreadableCopyIsKept) {
  AppFixture app;
  Storage::SetString(Profile::UnreadableKey, "first loss");
  // The place for the copy is already taken when the second text, which is no XML either, fails to
  // load.
  Storage::SetString(Profile::Key, "second loss");
  Profile::Initialize();
  Profile::LoadProfile();
  Profile::Save(false);
  EXPECT_EQ(Storage::GetString(Profile::UnreadableKey), "first loss");
}

// Before the profile exists (or once it is gone) every accessor answers from a fresh stand-in:
// nothing dereferences a missing instance, nothing written is kept and the stored profile is
// never overwritten.
TEST(Profile, WithoutAProfileEveryAccessAnswersAndNothingIsKept) {
  AppFixture app;
  Storage::SetString(Profile::Key, "<kept/>");
  // The profile is static, so this makes sure that no earlier test left one behind.
  ASSERT_EQ(Profile::Instance(), nullptr);
  LogCapture log;
  const ProfileData fresh = Profile::CreateFresh();
  Profile::Data().FreeHint = 99;
  EXPECT_EQ(Profile::Data().FreeHint, fresh.FreeHint);
  Profile::Music(false);
  EXPECT_TRUE(Profile::Music());
  Profile::ChangeLevel(7);
  EXPECT_EQ(Profile::Data().Level, 0);
  Profile::ChangeResourceAmount(DifferenceResourceName::Hint, 5);
  Profile::UpdateFreeHintTimer(10);
  Profile::RemoveAds();
  EXPECT_FALSE(Profile::Data().RemoveAds);
  EXPECT_EQ(Profile::Data().FreeHint, fresh.FreeHint);
  EXPECT_FALSE(Profile::IsAllLevelCompleted());
  EXPECT_EQ(Profile::LanguageIndex(), static_cast<int>(fresh.Language));
  // With no profile there is nothing worth storing, so the save leaves the old text in place and
  // gives a warning instead.
  Profile::Save(true);
  EXPECT_EQ(Storage::GetString(Profile::Key), "<kept/>");
  // None of the calls above may create the profile as a side effect.
  EXPECT_EQ(Profile::Instance(), nullptr);
  int warnings = 0;
  for (const LogLine& line : log.Lines())
    warnings += line.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 2) << "one for the stand-in, one for the save";
}

}  // namespace
}  // namespace quill
