/*
 * Wins levels on a rig with a chosen number of levels and checks what the result panel makes of
 * them: saved progress, captions, analytics events, likes, mascot and the way to the next level.
 * Show records the win at once and starts the open animation. OnOK is ignored while that runs, so
 * tests settle the driver first; it then picks the next level immediately and loads the cleanup
 * scene a little later. The profile, game options, locale and random generator are shared global
 * state, so tests set the values they depend on themselves.
 */
#include "dialogs/result_dialog.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/level/daily_picture.hpp"
#include "app/level/game_options.hpp"
#include "dialogs/dialog_directory.hpp"
#include "dialogs/result_panels.hpp"
#include "dialogs/result_rig.hpp"
#include "monetisation/ads_manager.hpp"
#include "platform/engine/anim/animation.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/storage.hpp"
#include "platform/engine/time.hpp"

namespace quill {
namespace {

// Adds a real result panel to the shared rig, whose play controller is a fake with a settable game
// time.
struct Rig : test::ResultRig {
  explicit Rig(int levels) : ResultRig(levels) {
    dialog = Build([](SceneObject* canvas) { return ResultPanels::BuildResultDialog(canvas); });
  }
  // A won level: the level set up as the game does it, the profile at `stored` before the win.
  void Win(int levelIndex, int stored, float gameTime = 30) {
    // The stored level goes in before the setup, and the events are cleared after it, so the list
    // holds what Show itself reports. The game time must also be in place before Show, which turns
    // it into the level_time argument.
    Profile::Data().Level = stored;
    GameOptions::SetupLevel(levelIndex);
    events.clear();
    session->gameTime = gameTime;
    dialog->Show();
  }
  SimpleAnimationComponent& Driver() { return *dialog->Anim.Get(); }
  static std::string Text(const Ref<quill::Text>& t) { return t.Get() ? t->text : "<none>"; }
  static bool Shown(const Ref<SceneObject>& o) { return o.Get() && o->activeSelf(); }
  // The like count and the heart have to be active together to count as shown.
  bool LikesShown() const {
    return dialog->FakeLikeCaption->gameObject().activeSelf() &&
           dialog->FakeLikeToggle->gameObject().activeSelf();
  }

  ResultDialog* dialog = nullptr;
};

TEST(ResultDialogTest, HiddenAndRegisteredUntilShownAndGoneWithItsObject) {
  Rig rig(5);
  EXPECT_EQ(ResultDialog::Instance(), rig.dialog);
  EXPECT_EQ(DialogDirectory::Find(DialogKind::Result), rig.dialog);
  EXPECT_FALSE(rig.dialog->IsVisible());
  EXPECT_EQ(Rig::Text(rig.dialog->Title), "LevelComplete/0");
  EXPECT_EQ(Rig::Text(rig.dialog->soonTitle), "AllLevelsComplete/0");

  // The panel is registered in two places, and both must forget it once it is destroyed, or later
  // callers would be handed a dead pointer. The frame lets the destruction take effect.
  SceneObject::Destroy(&rig.dialog->gameObject());
  rig.Frames(1);
  EXPECT_EQ(ResultDialog::Instance(), nullptr);
  EXPECT_EQ(DialogDirectory::Find(DialogKind::Result), nullptr);
}

// The index counts from 0, while the stored level is the number of levels passed. The stored value
// after a win is the larger of the old one and index + 1: index 3 with 3 stored gives 4, index 2
// with 10 stored stays at 10.
struct WinCase {
  const char* label;
  int levels, index, storedBefore;
  float gameTime;
  int storedAfter;
  const char* ok;       // OK caption
  const char* current;  // current-level caption; "" when left as it was
  bool common;          // the normal title region shows (else the all-levels-done one)
  bool likes;
  std::vector<std::string> events;
  const char* levelTime;
};

class ResultWinTest : public testing::TestWithParam<WinCase> {};

TEST_P(ResultWinTest, RecordsProgressFillsCaptionsAndReports) {
  const WinCase& c = GetParam();
  Rig rig(c.levels);
  rig.Win(c.index, c.storedBefore, c.gameTime);

  EXPECT_TRUE(rig.dialog->IsVisible());
  EXPECT_EQ(Profile::Data().Level, c.storedAfter);
  // The saved text is searched as well as the profile in memory, so the win must have been written
  // out by Show, before OK is pressed.
  EXPECT_NE(Storage::GetString(Profile::Key).find("<Level>" + std::to_string(c.storedAfter)),
            std::string::npos);
  EXPECT_EQ(Rig::Text(rig.dialog->OkCaptionAndroid), c.ok);
  EXPECT_EQ(Rig::Text(rig.dialog->CurrentLevelCaption), c.current);
  EXPECT_EQ(Rig::Shown(rig.dialog->commonRegionTitle), c.common);
  EXPECT_EQ(Rig::Shown(rig.dialog->soonRegionTitle), !c.common);
  EXPECT_TRUE(Rig::Shown(rig.dialog->OkButtonAndroid));
  EXPECT_EQ(rig.LikesShown(), c.likes);
  EXPECT_EQ(rig.dialog->CurrentState(), ResultDialog::State::End);

  EXPECT_EQ(rig.EventNames(), c.events);
  for (const auto& e : rig.events) {
    // The report names the level just played, counted from 1, and not the stored progress. In a
    // replay of index 2 with 10 stored it says 3.
    EXPECT_EQ(Rig::Param(e, "lvl"), std::to_string(c.index + 1)) << e.first;
    EXPECT_EQ(Rig::Param(e, "level_time"), c.levelTime) << e.first;
  }
  // The open animation holds the one block it took; nothing else is left held.
  EXPECT_EQ(rig.ui->BlockCount(), 1);
  rig.Settle(rig.Driver());
  EXPECT_FALSE(rig.ui->Blocked());
}

const std::vector<std::string> kCompleted = {"level_completed"};
// Expected when the stored level equals the number of levels, so that no next level in order is
// left: 30 of 30 after the last level, and again on any replay from there.
const std::vector<std::string> kRandom = {"level_completed", "random_completed"};

// The times ending in .5 pin down the rounding, which goes to the even second: 46.5 gives 46,
// while 47.5 gives 48 and 61.5 gives 62. In the two random-mode cases the current-level caption is
// left empty, the other title region shows and the likes stay hidden.
INSTANTIATE_TEST_SUITE_P(
    Wins, ResultWinTest,
    testing::Values(WinCase{"FirstLevelFreshProfile", 30, 0, 0, 47.5f, 1, "Level 2", "Level 1",
                            true, false, kCompleted, "48"},
                    WinCase{"FourthLevelShowsLikes", 30, 3, 3, 46.5f, 4, "Level 5", "Level 4", true,
                            true, kCompleted, "46"},
                    WinCase{"ReplayNeverLowersProgress", 30, 2, 10, 12.2f, 10, "Level 4", "Level 3",
                            true, true, kCompleted, "12"},
                    WinCase{"LastLevel", 30, 29, 29, 80, 30, "PlayRandomLevel/0", "", false, false,
                            kRandom, "80"},
                    WinCase{"ReplayInRandomMode", 30, 5, 30, 61.5f, 30, "PlayRandomLevel/0", "",
                            false, false, kRandom, "62"}),
    [](const testing::TestParamInfo<WinCase>& info) { return std::string(info.param.label); });

// A daily won counts towards the days in a row and leaves the player's place in the order: the
// result names the daily and its run, OK goes on with the level that was next before it.
TEST(ResultDialogTest, ADailyWonKeepsTheLevelAndGrowsTheRun) {
  Rig rig(30);
  const int day = DailyPicture::DayOf(DateTime::FromCivil(2027, 1, 1, 10));
  Profile::Data().Level = 6;
  // The last daily was won the day before, so this win continues the run and takes it from 2 to 3.
  Profile::Data().DailyLastDay = day - 1;
  Profile::Data().DailyStreak = 2;
  GameOptions::SetupDaily(day);
  // Drops what the setup reported, leaving the one completion event of the win.
  rig.events.clear();
  rig.dialog->Show();

  EXPECT_EQ(Profile::Data().Level, 6);
  EXPECT_EQ(Profile::Data().DailyStreak, 3);
  EXPECT_EQ(Profile::Data().DailyLastDay, day);
  EXPECT_NE(Storage::GetString(Profile::Key).find("<DailyStreak>3</DailyStreak>"),
            std::string::npos);
  EXPECT_EQ(Rig::Text(rig.dialog->CurrentLevelCaption), DailyPicture::Title(day));
  // The rig's row for this caption has no place for a number, so the text is the bare row name;
  // the run itself is checked in the profile above.
  EXPECT_EQ(Rig::Text(rig.dialog->DailyStreakCaption), "DailyStreak/0");
  EXPECT_TRUE(rig.dialog->DailyStreakCaption->gameObject().activeSelf());
  // Level 6 is stored, so the level at index 6 is next, and it is shown counted from 1. The daily
  // has not moved it, and OK below sets up that same index.
  EXPECT_EQ(Rig::Text(rig.dialog->OkCaptionAndroid), "Level 7");
  EXPECT_FALSE(rig.LikesShown());
  ASSERT_EQ(rig.EventNames(), std::vector<std::string>{"level_completed"});
  EXPECT_EQ(Rig::Param(rig.events[0], "daily"), "true");

  rig.Settle(rig.Driver());
  rig.dialog->OnOK();
  EXPECT_EQ(GameOptions::LevelIndex(), 6);
  // Day 0 stands for an ordinary level, so the daily mode has ended with OK.
  EXPECT_EQ(GameOptions::DailyDay(), 0);

  // The next level in order shows no run.
  Rig next(30);
  next.Win(6, 6);
  EXPECT_FALSE(next.dialog->DailyStreakCaption->gameObject().activeSelf());
}

TEST(ResultDialogTest, InterstitialIsDueOnceTheAdPauseHasPassed) {
  struct Case {
    float secondsSinceAd;
    bool due;
  };
  // DurationBetweenAds is 60 in the configuration.
  for (const Case c : {Case{59, false}, Case{61, true}, Case{0, false}}) {
    Rig rig(5);
    auto* ads = SceneObject::Create("Ads")->AddComponent<AdsManager>();
    rig.Frames(1);
    // The last ad is placed in the past relative to the current clock, so no real waiting is
    // needed: 59 seconds falls short of the pause and 61 exceeds it.
    ads->LastTimeAds = Time::time() - c.secondsSinceAd;
    // The flag starts at the opposite of the expected value, so the check passes only if Show
    // writes it in both directions.
    GameOptions::NeedShowAds = !c.due;
    rig.Win(0, 0);
    EXPECT_EQ(GameOptions::NeedShowAds, c.due) << c.secondsSinceAd;
  }
}

struct NextCase {
  const char* label;
  int levels, index, storedBefore;
  int next;  // -1: any of the first levels - 1
};

class ResultNextLevelTest : public testing::TestWithParam<NextCase> {};

// OK works in two steps. The level is chosen and its start reported inside the call, while the
// cleanup scene has not loaded yet; the frames that follow load it once, with the play scene as
// its target and ads allowed.
TEST_P(ResultNextLevelTest, OkSetsUpTheNextLevelAndLoadsItOneFrameLater) {
  const NextCase& c = GetParam();
  Rig rig(c.levels);
  rig.Win(c.index, c.storedBefore);
  rig.Settle(rig.Driver());
  // The completion events of the win are dropped so that the start of the next level comes first
  // in the list.
  rig.events.clear();

  rig.dialog->OnOK();
  EXPECT_EQ(GameOptions::LevelIndex(), c.next);
  ASSERT_EQ(rig.EventNames().front(), "level_started");
  EXPECT_EQ(rig.cleanupLoads, 0);
  rig.Frames(3);
  EXPECT_EQ(rig.cleanupLoads, 1);
  EXPECT_EQ(CleanupLoader::RequestedScene(), "Hog");
  EXPECT_TRUE(CleanupLoader::ShowAds());
}

// After a replay the game goes on from the stored progress: index 2 with 9 stored leads to index
// 9, not 3. With a single level the win already means random mode, where index 0 is the sole
// choice.
INSTANTIATE_TEST_SUITE_P(Next, ResultNextLevelTest,
                         testing::Values(NextCase{"FirstWin", 30, 0, 0, 1},
                                         NextCase{"ReplayGoesOnFromStored", 30, 2, 9, 9},
                                         NextCase{"SingleLevelInRandomMode", 1, 0, 0, 0}),
                         [](const testing::TestParamInfo<NextCase>& info) {
                           return std::string(info.param.label);
                         });

// Winning the last of six levels puts the game in random mode. Sixty fixed seeds must between them
// reach each of the indices 0 to 4 and not 5, and as the seeds are fixed the outcome is the same
// on each run.
TEST(ResultDialogTest, RandomModeNeverPicksTheLastLevel) {
  constexpr int kLevels = 6;
  std::set<int> picked;
  for (uint32_t seed = 0; seed < 60; ++seed) {
    Rig rig(kLevels);
    rig.Win(kLevels - 1, kLevels - 1);
    rig.Settle(rig.Driver());
    // Seeding comes right before OK, so that numbers drawn while the panel opens cannot shift the
    // pick.
    Random::InitState(seed);
    rig.dialog->OnOK();
    picked.insert(GameOptions::LevelIndex());
  }
  EXPECT_EQ(picked, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(ResultDialogTest, OkDuringTheOpenAnimationIsIgnored) {
  Rig rig(5);
  rig.Win(0, 0);
  // The test means nothing unless the open animation is still running at this point.
  ASSERT_TRUE(rig.Driver().IsPlaying());
  rig.events.clear();
  rig.dialog->OnOK();
  // A load would come some frames after the press, so its absence is checked after waiting.
  rig.Frames(3);
  EXPECT_TRUE(rig.events.empty());
  EXPECT_EQ(rig.cleanupLoads, 0);

  rig.Settle(rig.Driver());
  rig.dialog->OnOK();
  // A second press while the level is on its way chooses nothing again.
  rig.dialog->OnOK();
  EXPECT_EQ(rig.EventNames(), std::vector<std::string>{"level_started"});
  rig.Frames(3);
  EXPECT_EQ(rig.cleanupLoads, 1);
}

// The count must depend on the index alone, and asking for it must not disturb the random numbers
// the game draws elsewhere.
TEST(ResultDialogTest, LikeCountIsAFunctionOfTheLevelAndLeavesTheGameSequenceAlone) {
  int round = 0;
  constexpr int kIndices = 2000;
  for (int index = 0; index < kIndices; ++index) {
    Random::InitState(777);
    const int count = ResultDialog::LikeCountFor(index);
    const uint32_t after = Random::NextUInt();
    Random::InitState(777);
    // After the same seed, the next number must be the same with and without the call in between.
    // Had the call drawn one number from the shared generator, the first read would have returned
    // the second of the sequence.
    EXPECT_EQ(Random::NextUInt(), after) << index;
    EXPECT_EQ(ResultDialog::LikeCountFor(index), count) << index;
    ASSERT_GE(count, 1999) << index;
    ASSERT_LE(count, 29998) << index;
    // Round counts are those like 1999 or 28999, one short of a full thousand.
    if (count % 1000 == 999) ++round;
  }
  // 11 draws in 100 give a round count (plus the few plain draws that end in 999).
  EXPECT_GT(round, kIndices * 8 / 100);
  EXPECT_LT(round, kIndices * 15 / 100);
}

TEST(ResultDialogTest, SameLevelShowsTheSameCountOnEveryWin) {
  std::string first;
  for (int win = 0; win < 2; ++win) {
    Rig rig(30);
    // The two wins start from different seeds, so an equal caption cannot come from equal random
    // numbers.
    Random::InitState(100 + win);
    rig.Win(8, 8);
    EXPECT_EQ(rig.dialog->RandomLike, ResultDialog::LikeCountFor(8));
    const std::string shown = Rig::Text(rig.dialog->FakeLikeCaption);
    if (win == 0) first = shown;
    EXPECT_EQ(shown, first);
  }
}

TEST(ResultDialogTest, HeartAddsOneThenTakesItBackAndReportsTheLikeOnce) {
  Device::SetLocale("en_US");
  Rig rig(30);
  Device::SetLocale("en_US");
  rig.Win(8, 8);
  rig.Settle(rig.Driver());
  rig.events.clear();
  const int count = rig.dialog->RandomLike;
  // The heart's own animation is separate from the panel's driver, and it is the one that holds
  // back further presses.
  Animation* heart = rig.dialog->FakeLikeToggle->GetComponent<Animation>();

  rig.dialog->OnFakeLike();
  EXPECT_TRUE(rig.dialog->FakeLikeToggle->Checked());
  EXPECT_TRUE(heart->IsPlaying(ResultDialog::LikeClip));
  EXPECT_EQ(Rig::Text(rig.dialog->FakeLikeCaption), ResultDialog::FormatLikes(count + 1));
  // A press while the heart still bounces does nothing.
  rig.dialog->OnFakeLike();
  EXPECT_TRUE(rig.dialog->FakeLikeToggle->Checked());

  // Sixty frames let the bounce run out; before that the press would be ignored, as the one above
  // was.
  rig.Frames(60);
  rig.dialog->OnFakeLike();
  EXPECT_FALSE(rig.dialog->FakeLikeToggle->Checked());
  EXPECT_TRUE(heart->IsPlaying(ResultDialog::UnlikeClip));
  EXPECT_EQ(Rig::Text(rig.dialog->FakeLikeCaption), ResultDialog::FormatLikes(count));

  // Taking the like back reports nothing, and the event carries the count without the player's own
  // like added.
  ASSERT_EQ(rig.EventNames(), std::vector<std::string>{"like"});
  EXPECT_EQ(Rig::Param(rig.events[0], "fake_like"), std::to_string(count));
}

struct GroupingCase {
  const char* locale;
  int count;
  const char* text;
};

// The separator follows the locale: a comma, a point or, for Russian and French, a no-break space.
// Numbers under a thousand get none, and four digits are already grouped, as 2000 becomes 2.000.
TEST(ResultDialogTest, LikeCountIsGroupedAsTheLocaleWritesNumbers) {
  const GroupingCase cases[] = {
      {"en_US", 12345, "12,345"}, {"ja_JP", 28999, "28,999"},      {"de_DE", 12345, "12.345"},
      {"pt_BR", 2000, "2.000"},   {"ru_RU", 12345, "12\u00A0345"}, {"fr_FR", 1999, "1\u00A0999"},
      {"en_GB", 999, "999"}};
  for (const GroupingCase& c : cases) {
    Device::SetLocale(c.locale);
    EXPECT_EQ(ResultDialog::FormatLikes(c.count), c.text) << c.locale;
  }
  // The locale is global to the device, so it is put back for the tests that run after this one.
  Device::SetLocale("en_US");
}

TEST(ResultDialogTest, MascotHopsOnceThenIdlesInALoop) {
  Rig rig(5);
  rig.Win(0, 0);
  SkeletonAnimation* mascot = rig.dialog->SkeletonAnim.Get();
  ASSERT_NE(mascot, nullptr);
  ASSERT_NE(mascot->GetCurrent(0), nullptr);
  EXPECT_EQ(mascot->GetCurrent(0)->animationName(), ResultDialog::MascotAnimation);
  EXPECT_FALSE(mascot->GetCurrent(0)->loop);
  // The clip length in seconds is turned into frames at 60 a second. The cast cuts off a fraction,
  // and three more frames cover that and the change to the idle clip: 1.51 seconds would give 90 +
  // 3 frames.
  rig.Frames(static_cast<int>(mascot->AnimationDuration(ResultDialog::MascotAnimation) * 60) + 3);
  ASSERT_NE(mascot->GetCurrent(0), nullptr);
  EXPECT_EQ(mascot->GetCurrent(0)->animationName(), ResultDialog::MascotIdleAnimation);
  EXPECT_TRUE(mascot->GetCurrent(0)->loop);
}

TEST(ResultDialogTest, BackKeySendsTheGameToTheBackgroundAndLetsTheScreenSleep) {
  Rig rig(5);
  // Set to a different value beforehand, so the change seen after the win must come from showing
  // the panel.
  rig.device.sleepTimeout = -1;
  rig.Win(0, 0);
  EXPECT_EQ(rig.device.sleepTimeout, -2);
  rig.Settle(rig.Driver());
  // Closing does not dismiss this panel: one request to go to the background is made, the result
  // stays on screen and no level is loaded.
  rig.dialog->CloseDialog();
  EXPECT_EQ(rig.device.backgroundRequests, 1);
  EXPECT_TRUE(rig.dialog->IsVisible());
  EXPECT_EQ(rig.cleanupLoads, 0);
}

}  // namespace
}  // namespace quill
