/*
 * Drives the game screen through its timed rules: the countdown label, the end alert, time-up, the
 * cost of wrong taps, the idle reminder and hints. Each test or table case builds a fresh HogRig,
 * gives the screen some time with AddTime or starts play with PrePlay, then steps frames and
 * compares the screen with the game clock. Configuration, profile and dialog directory are reached
 * through static calls, so the rig must exist before a test changes them or registers a probe.
 * Limits are checked to within a few frames, because state changes only as frames run.
 */
#include "session/game_dialog.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/analytics/custom_analytics.hpp"
#include "dialogs/dialog_directory.hpp"
#include "dialogs/message_box_dialog.hpp"
#include "differences/location_api.hpp"
#include "platform/engine/time.hpp"
#include "scenes/hog_rig.hpp"

namespace quill {
namespace {

using test::HogRig;

// Stands in for a dialog of the game screen and counts how often play shows it.
class ProbeDialog : public Dialog {
 public:
  // Counts the call and then passes it on, so the base class still shows the dialog as usual.
  void Show() override {
    ++shows;
    shownAt = Time::time();
    Dialog::Show();
  }
  int shows = 0;
  float shownAt = -1;
};

// Puts a hidden probe under the game canvas and registers it for the kind, so that play finds it
// in place of the real dialog. Call it only once a HogRig is alive, because it goes through
// LocationAPI::Instance().
ProbeDialog* Probe(DialogKind kind) {
  SceneObject* canvas = LocationAPI::Instance()->CanvasRect->owner();
  auto* probe =
      SceneObject::Create(DialogDirectory::Name(kind), canvas)->AddComponent<ProbeDialog>();
  probe->gameObject().SetActive(false);
  DialogDirectory::Register(kind, probe);
  return probe;
}

// Reads the label the player sees, not the timer value, so the rounding and format are tested too.
std::string Countdown() {
  return HogRig::screen()->CommonLayout()->Timer->text;
}

TEST(GameDialogTest, CountdownShowsTwoMinutesUntilTheTimeFallsBelow119_01) {
  HogRig rig;
  GameDifferencesDialog* screen = rig.screen();
  ASSERT_TRUE(screen->IsPlay());
  screen->AddTime(120);
  EXPECT_EQ(Countdown(), "2:00");
  rig.Seconds(0.3f);
  EXPECT_EQ(Countdown(), "2:00");
  bool changed = false;
  // Runs past the change on both sides: at 119.5 s the label must still be 2:00, at 119.0 s it
  // must be 1:59. The changed flag proves that the second half was really reached.
  while (screen->Timer() > 118.5f) {
    rig.Frames(1);
    const std::string expected = screen->Timer() < 119.01f ? "1:59" : "2:00";
    ASSERT_EQ(Countdown(), expected) << "at " << screen->Timer() << " s";
    changed = changed || expected == "1:59";
  }
  EXPECT_TRUE(changed);
}

TEST(GameDialogTest, EndAlertStartsOnceAt15SecondsAndAgainOnlyAfterExtraTimeRunsDown) {
  HogRig rig;
  GameDifferencesDialog* screen = rig.screen();
  ProbeDialog* loose = Probe(DialogKind::Loose);
  SceneObject* alert = screen->CommonLayout()->RedAlert.Get();
  ASSERT_NE(alert, nullptr);
  screen->AddTime(15.5f);
  rig.Frames(1);
  EXPECT_FALSE(alert->activeSelf());
  int starts = 0;
  bool wasRunning = false;
  while (screen->IsPlay()) {
    rig.Frames(1);
    // Counts only the step from not running to running. The alert may start up to one and a half
    // frames late, 1.5 / 60 = 0.025 s, so the timer must then be above EndTime - 0.025.
    if (screen->EndTimerRunning() && !wasRunning) {
      ++starts;
      EXPECT_LE(screen->Timer(), GameDialog::EndTime);
      EXPECT_GT(screen->Timer(), GameDialog::EndTime - 1.5f / 60);
    }
    wasRunning = screen->EndTimerRunning();
    // Play can end within the frame just run. The timer is then below EndTime but the alert is
    // already off, so the comparison holds only while play goes on.
    if (screen->IsPlay()) {
      EXPECT_EQ(alert->activeSelf(), screen->Timer() <= GameDialog::EndTime);
    }
  }
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(rig.audio.PlayCount("tick"), 1);
  EXPECT_FALSE(alert->activeSelf()) << "time-up ends the alert";
  EXPECT_EQ(loose->shows, 1);

  // Extra time replaces the remaining time; the alert comes back only at 15 s again.
  LocationAPI::Instance()->AddExtraTimeAndContinueGame();
  EXPECT_FLOAT_EQ(screen->Timer(), DataBase::MetagameConfig().AddExtraTime);
  EXPECT_EQ(Countdown(), "1:00");
  rig.Frames(1);
  EXPECT_FALSE(alert->activeSelf());
  // Stops about half a second above the limit, where the alert must still be off; the one second
  // run below then crosses it and brings the second tick.
  while (screen->Timer() > GameDialog::EndTime + 0.5f)
    rig.Frames(1);
  EXPECT_FALSE(screen->EndTimerRunning());
  EXPECT_EQ(rig.audio.PlayCount("tick"), 1);
  rig.Seconds(1);
  EXPECT_TRUE(screen->EndTimerRunning());
  EXPECT_TRUE(alert->activeSelf());
  EXPECT_EQ(rig.audio.PlayCount("tick"), 2);
}

TEST(GameDialogTest, CountdownAtZeroGivesTimeUpOnceAndStopsThere) {
  HogRig rig;
  GameDifferencesDialog* screen = rig.screen();
  ProbeDialog* loose = Probe(DialogKind::Loose);
  screen->AddTime(0.5f);
  rig.Seconds(0.6f);
  EXPECT_EQ(screen->State(), GameDialog::StateName::Loose);
  EXPECT_EQ(loose->shows, 1);
  // Taken after time-up, so the two further seconds must change neither the play time nor the
  // number of times the dialog was shown.
  const float played = screen->GameTime();
  rig.Seconds(2);
  EXPECT_EQ(loose->shows, 1);
  EXPECT_FLOAT_EQ(screen->Timer(), 0);
  EXPECT_FLOAT_EQ(screen->GameTime(), played) << "no time counts after time-up";
}

// Wrong taps cost SubMissclickTime once MissclickCount of them fall within the 3 s window.
TEST(GameDialogTest, MissPenaltyWindow) {
  enum Step { Miss, Find };
  struct Case {
    const char* name;
    int missclickCount;
    float startTime;
    std::vector<std::pair<float, Step>> steps;  // seconds after the previous step
    float penalty;
    bool timeUp;
  };
  // In the last case the taps fall at 0, 3.5 and 4.5 s. The first is outside the window by then,
  // but the other two are 1 s apart and cost 30 s once: 100 - 4.5 - 30 leaves 65.5. A find between
  // two taps clears the count, even though they are only 2 s apart.
  const Case cases[] = {
      {"one wrong tap costs 30 s", 1, 100, {{0, Miss}}, 30, false},
      {"a wrong tap at 20 s left ends the level", 1, 20, {{0, Miss}}, 20, true},
      {"two wrong taps 2 s apart", 2, 100, {{0, Miss}, {2, Miss}}, 30, false},
      {"two wrong taps 4 s apart", 2, 100, {{0, Miss}, {4, Miss}}, 0, false},
      {"a find between two wrong taps", 2, 100, {{0, Miss}, {1, Find}, {1, Miss}}, 0, false},
      {"three taps, the first gone", 2, 100, {{0, Miss}, {3.5f, Miss}, {1, Miss}}, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HogRig rig;
    // The case that runs out of time needs a dialog to show.
    Probe(DialogKind::Loose);
    DataBase::MetagameConfig().MissclickCount = c.missclickCount;
    DataBase::MetagameConfig().SubMissclickTime = 30;
    GameDifferencesDialog* screen = rig.screen();
    screen->AddTime(c.startTime);
    const float start = Time::time();
    for (const auto& [after, step] : c.steps) {
      rig.Seconds(after);
      if (step == Miss)
        screen->Miss({0, 0}, true);
      else
        screen->Take({0, 0});
    }
    // Uses the game clock instead of adding up the steps, so whole frames need not match them
    // exactly. The timer stops at zero: 20 s less a 30 s penalty gives 0, not -10.
    const float elapsed = Time::time() - start;
    EXPECT_NEAR(screen->Timer(), std::max(c.startTime - elapsed - c.penalty, 0.0f), 1e-3);
    rig.Frames(1);
    EXPECT_EQ(screen->State() == GameDialog::StateName::Loose, c.timeUp);
  }
}

// The hint button shakes only while a hint can be had, at the earliest 10 s after the last find
// and 5 s after the last action, and then every 5 s.
TEST(GameDialogTest, IdleReminderTimings) {
  enum Event { None, Miss, Find, Hint };
  struct Case {
    const char* name;
    int storedHints;
    bool adReady;
    float eventAt;
    Event event;
    std::vector<float> shakes;  // seconds after the start of play
  };
  // The later of the two limits decides. A wrong tap at 8 s gives max(0 + 10, 8 + 5) = 13, then
  // 18; a find at 8 s gives max(8 + 10, 8 + 5) = 18, and the next at 23 is past the 21 s watched.
  const Case cases[] = {
      {"a stored hint, nothing done", 1, false, 0, None, {10, 15, 20}},
      {"an ad ready, nothing done", 0, true, 0, None, {10, 15, 20}},
      {"no hint to be had", 0, false, 0, None, {}},
      {"a wrong tap at 8 s", 1, false, 8, Miss, {13, 18}},
      {"a find at 8 s", 1, false, 8, Find, {18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HogRig rig;
    GameDifferencesDialog* screen = rig.screen();
    Profile::Data().FreeHint = c.storedHints;
    rig.network.rewardedReady = c.adReady;
    Animator* shaker = screen->animatorHint.Get();
    ASSERT_NE(shaker, nullptr);
    screen->PrePlay();
    const float start = Time::time();
    std::vector<float> shakes;
    bool eventDone = c.event == None;
    bool wasShaking = false;
    while (Time::time() - start < 21) {
      rig.Frames(1);
      const float t = Time::time() - start;
      if (!eventDone && t >= c.eventAt) {
        eventDone = true;
        if (c.event == Miss) screen->Miss({0, 0}, false);
        if (c.event == Find) screen->Take({0, 0});
      }
      const bool shaking = shaker->IsInState("Shake");
      // The shake state lasts for more than one frame, so only its first frame is recorded.
      if (shaking && !wasShaking) shakes.push_back(t);
      wasShaking = shaking;
    }
    std::vector<float> expected;
    for (float s : c.shakes)
      if (s < 21) expected.push_back(s);
    ASSERT_EQ(shakes.size(), expected.size());
    for (size_t i = 0; i < shakes.size(); ++i) {
      // A shake must come after its mark, by less than 2.5 frames or about 0.042 s. That leaves
      // room for the event itself, which fires on the first frame at or after its time.
      EXPECT_GT(shakes[i], expected[i]) << "shake " << i;
      EXPECT_LT(shakes[i], expected[i] + 2.5f / 60) << "shake " << i;
    }
  }
}

TEST(GameDialogTest, HintSpendsAStoredHintOrThreeFromARewardedAd) {
  struct Case {
    const char* name;
    int stored;
    bool adReady;
    int storedAfter;
    bool noVideoNotice;
  };
  // A stored hint is used first, even with an ad ready. The ad adds three and one is spent at
  // once, so 0 + 3 - 1 leaves 2.
  const Case cases[] = {
      {"a stored hint", 1, true, 0, false},
      {"none stored, an ad ready", 0, true, 2, false},
      {"none stored, no ad", 0, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HogRig rig;
    GameDifferencesDialog* screen = rig.screen();
    Profile::Data().FreeHint = c.stored;
    rig.network.rewardedReady = c.adReady;
    std::vector<std::string> sources;
    // The size check guards args[5], the source of the hint. The listener refers to sources, which
    // lives for one case only, so it is removed at the end of the loop body.
    const auto token = CustomAnalytics::LogEvent.Add(
        [&sources](const std::string& name, const CustomAnalytics::Arguments& args) {
          if (name == "hint_used" && args.size() == 6) sources.push_back(args[5]);
        });
    // Starting at 2 s makes the top-up visible: the hint lifts the timer to 5 s, and the half
    // second run afterwards leaves about 4.5, between the limits of 4 and 5 checked below.
    screen->AddTime(2);
    screen->OnHint();
    if (c.stored == 0 && c.adReady) {
      ASSERT_EQ(rig.network.shown.size(), 1u);
      EXPECT_TRUE(screen->IsPaused()) << "the ad pauses play";
      rig.network.CloseRewarded(true);
      EXPECT_FALSE(screen->IsPaused());
    }
    rig.Seconds(0.5f);
    EXPECT_EQ(Profile::Data().FreeHint, c.storedAfter);
    const MessageBoxDialog* box = MessageBoxDialog::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->IsVisible(), c.noVideoNotice);
    if (c.noVideoNotice) {
      EXPECT_TRUE(screen->IsPaused());
      EXPECT_TRUE(screen->IsPausedOnAds);
      // Half a second of frames has run since the hint was asked for, so an unchanged 2 s shows
      // that the notice really holds the clock.
      EXPECT_FLOAT_EQ(screen->Timer(), 2) << "paused: no time passes";
      MessageBoxDialog::Instance()->OnOK();
      rig.Seconds(1);
      EXPECT_FALSE(screen->IsPaused()) << "closing the notice resumes play";
      EXPECT_TRUE(sources.empty());
    } else {
      EXPECT_GT(screen->Timer(), 4) << "a hint leaves at least 5 s";
      EXPECT_LE(screen->Timer(), 5);
      EXPECT_EQ(sources, std::vector<std::string>{"paid"});
    }
    CustomAnalytics::LogEvent.Remove(token);
  }
}

}  // namespace
}  // namespace quill
