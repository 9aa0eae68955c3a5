// Relaxed play: the same level with and without the countdown.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/analytics/custom_analytics.hpp"
#include "dialogs/dialog_directory.hpp"
#include "dialogs/modal_dialog.hpp"
#include "differences/location_api.hpp"
#include "platform/engine/camera.hpp"
#include "scenes/hog_rig.hpp"

namespace quill {
namespace {

using test::HogRig;

// Stands in for the time-up and result dialogs: counts its shows.
class CountingDialog : public ModalDialog {
 public:
  void Show() override {
    ++shows;
    ModalDialog::Show();
  }
  int shows = 0;
};

CountingDialog* Replace(HogRig& rig, DialogKind kind) {
  SceneObject* canvas = LocationAPI::Instance()->CanvasRect->owner();
  auto* probe =
      SceneObject::Create(DialogDirectory::Name(kind), canvas)->AddComponent<CountingDialog>();
  DialogDirectory::Register(kind, probe);
  rig.Frames(1);
  return probe;
}

// The value of a parameter of a logged event, or "" when the event does not carry it.
std::string Param(const std::vector<std::string>& args, const std::string& name) {
  for (size_t i = 0; i + 1 < args.size(); i += 2)
    if (args[i] == name) return args[i + 1];
  return "";
}

constexpr float kCountdown = 3;

TEST(RelaxedPlayTest, TheCountdownEndsTimedPlayOnlyAndARelaxedLevelStillWins) {
  for (const bool relaxed : {false, true}) {
    SCOPED_TRACE(relaxed ? "relaxed" : "timed");
    std::vector<std::pair<std::string, std::vector<std::string>>> events;
    const auto token = CustomAnalytics::LogEvent.Add(
        [&](const std::string& name, const std::vector<std::string>& args) {
          events.emplace_back(name, args);
        });
    HogRig rig(540, 960, 3, 0, [&] {
      Profile::Relaxed(relaxed);
      GameOptions::SetupLevel(0);
      GameOptions::RemainingTime = kCountdown;
    });
    GameDifferencesDialog* screen = rig.screen();
    ASSERT_TRUE(screen->IsPlay());
    CountingDialog* loose = Replace(rig, DialogKind::Loose);
    CountingDialog* result = Replace(rig, DialogKind::Result);
    EXPECT_EQ(screen->UseTimer(), !relaxed);
    const std::string shown = screen->Layout->Timer->text;
    EXPECT_EQ(shown == GameCommonLayout::RelaxedSymbol, relaxed) << shown;

    // The level as set up for this run (the rig sets one up before the switch is set).
    const auto started = std::find_if(events.rbegin(), events.rend(),
                                      [](const auto& e) { return e.first == "level_started"; });
    ASSERT_NE(started, events.rend());
    EXPECT_EQ(Param(started->second, "relaxed"), relaxed ? "true" : "")
        << "timed play keeps its events as they were";

    rig.Seconds(kCountdown + 1);
    if (!relaxed) {
      EXPECT_EQ(screen->State(), GameDialog::StateName::Loose);
      EXPECT_EQ(loose->shows, 1);
      CustomAnalytics::LogEvent.Remove(token);
      continue;
    }
    EXPECT_EQ(screen->State(), GameDialog::StateName::Play);
    EXPECT_EQ(loose->shows, 0);
    EXPECT_FALSE(screen->EndTimerRunning()) << "no end alert";
    EXPECT_EQ(screen->Layout->Timer->text, GameCommonLayout::RelaxedSymbol);

    // A wrong tap is shown but costs no time.
    const float before = screen->Timer();
    rig.Tap({5, LocationAPI::Instance()->CameraWorld->pixelRect().y + 5});
    EXPECT_EQ(screen->MissCount(), 1);
    EXPECT_EQ(screen->Timer(), before);

    while (!screen->RemainingTargets().empty()) {
      const auto target = screen->RemainingTargets().front();
      ASSERT_TRUE(target.first.has_value()) << target.name;
      rig.Tap(*target.first);
    }
    EXPECT_EQ(screen->State(), GameDialog::StateName::Win);
    rig.Seconds(2.1f);
    EXPECT_EQ(result->shows, 1);
    EXPECT_EQ(loose->shows, 0);
    CustomAnalytics::LogEvent.Remove(token);
  }
}

// Turned on from the pause panel in the middle of a level, the countdown stops where it
// stands; turned off again, it goes on from there.
TEST(RelaxedPlayTest, TheSwitchTakesHoldOfTheLevelUnderWay) {
  HogRig rig(540, 960, 3, 0, [] { GameOptions::RemainingTime = 60; });
  GameDifferencesDialog* screen = rig.screen();
  ASSERT_TRUE(screen->UseTimer());
  rig.Seconds(1);
  Profile::Relaxed(true);
  const float held = screen->Timer();
  EXPECT_FALSE(screen->UseTimer());
  rig.Seconds(2);
  EXPECT_EQ(screen->Timer(), held);
  EXPECT_EQ(screen->Layout->Timer->text, GameCommonLayout::RelaxedSymbol);
  Profile::Relaxed(false);
  EXPECT_TRUE(screen->UseTimer());
  EXPECT_NE(screen->Layout->Timer->text, GameCommonLayout::RelaxedSymbol);
  rig.Seconds(1);
  EXPECT_NEAR(screen->Timer(), held - 1, 0.05f);
}

}  // namespace
}  // namespace quill
