// A won level is in the store from the moment of the win: a game killed during the
// celebration, at the rating request or on the result panel keeps it.

#include <gtest/gtest.h>

#include <string>

#include "app/level/daily_picture.hpp"
#include "app/profile/profile_data.hpp"
#include "platform/engine/storage.hpp"
#include "platform/engine/xml/xml.hpp"
#include "scenes/hog_rig.hpp"

namespace quill {
namespace {

using test::HogRig;

// The level the next run would start from, as the store holds it; -1 with nothing stored.
int StoredLevel() {
  const std::string text = Storage::GetString(Profile::Key);
  if (text.empty()) return -1;
  return XML::DeserializeFromString<ProfileData>(text).Level;
}

struct WinCase {
  const char* label;
  bool rateDue;
  DialogKind after;  // what the win shows
};

class HogWinTest : public testing::TestWithParam<WinCase> {};

TEST_P(HogWinTest, TheWinIsStoredBeforeAnythingIsShown) {
  const WinCase& c = GetParam();
  // The fifth level, with the rating request due on the way in when asked for.
  HogRig rig(540, 960, 4, 4, [&] {
    Profile::Data().Language = LanguageType::En;
    GameOptions::ShowRateDialog = c.rateDue;
  });
  GameDifferencesDialog* screen = rig.screen();
  ASSERT_TRUE(screen && screen->IsPlay());
  ASSERT_EQ(StoredLevel(), -1) << "nothing stored before the win";

  ASSERT_TRUE(rig.FindTheRest(false));
  ASSERT_EQ(screen->State(), GameDialog::StateName::Win);
  EXPECT_EQ(StoredLevel(), 5) << "stored at the last find, during the celebration";

  rig.Seconds(2.5f);
  EXPECT_TRUE(HogRig::Visible(c.after));
  EXPECT_EQ(HogRig::Visible(DialogKind::Result), c.after == DialogKind::Result);
  EXPECT_EQ(StoredLevel(), 5);
  EXPECT_EQ(Profile::Data().Level, 5);
}

INSTANTIATE_TEST_SUITE_P(Wins, HogWinTest,
                         testing::Values(WinCase{"RatingRequestFirst", true, DialogKind::RateUs},
                                         WinCase{"ResultAtOnce", false, DialogKind::Result}),
                         [](const auto& info) { return std::string(info.param.label); });

// A win counts once in the player's record (levels won, their time, a daily's days in a row):
// in the store from the last find, and neither counted nor written again when the result opens.
struct RecordCase {
  const char* label;
  bool daily;
};

class HogWinRecordTest : public testing::TestWithParam<RecordCase> {};

TEST_P(HogWinRecordTest, TheWinCountsOnceAndIsWrittenOnce) {
  const RecordCase& c = GetParam();
  HogRig rig(540, 960, 4, 4, [&] {
    Profile::Data().Language = LanguageType::En;
    GameOptions::ShowRateDialog = false;
    if (c.daily) GameOptions::SetupDaily(DailyPicture::Today());
  });
  GameDifferencesDialog* screen = rig.screen();
  ASSERT_TRUE(screen && screen->IsPlay());
  rig.Seconds(3);

  ASSERT_TRUE(rig.FindTheRest(false));
  ASSERT_EQ(screen->State(), GameDialog::StateName::Win);
  const std::string atWin = Storage::GetString(Profile::Key);
  ASSERT_FALSE(atWin.empty());
  const ProfileData kept = XML::DeserializeFromString<ProfileData>(atWin);
  EXPECT_EQ(kept.LevelsWon, 1);
  EXPECT_GE(kept.TotalLevelTime, 3);
  EXPECT_FLOAT_EQ(kept.BestLevelTime, static_cast<float>(kept.TotalLevelTime));
  EXPECT_EQ(kept.DailyStreak, c.daily ? 1 : 0);
  EXPECT_EQ(kept.Level, c.daily ? 4 : 5);

  int writes = 0;
  const auto token = Storage::FlushedEvent.Add([&](bool) { ++writes; });
  rig.Seconds(2.5f);
  Storage::FlushedEvent.Remove(token);
  ASSERT_TRUE(HogRig::Visible(DialogKind::Result));
  EXPECT_EQ(writes, 0) << "the result wrote the win again";
  EXPECT_EQ(Storage::GetString(Profile::Key), atWin);
  const ProfileData& now = Profile::Data();
  EXPECT_EQ(now.LevelsWon, 1);
  EXPECT_EQ(now.TotalLevelTime, kept.TotalLevelTime);
  EXPECT_EQ(now.DailyStreak, kept.DailyStreak);
  EXPECT_EQ(now.DailyBestStreak, kept.DailyBestStreak);
  EXPECT_EQ(now.Level, kept.Level);
}

INSTANTIATE_TEST_SUITE_P(Wins, HogWinRecordTest,
                         testing::Values(RecordCase{"LevelInOrder", false},
                                         RecordCase{"Daily", true}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace quill
