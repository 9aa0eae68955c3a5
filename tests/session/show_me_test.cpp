// "Show me" on the time-up dialog: rings where the differences were, then the same restart as
// the restart button.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/analytics/custom_analytics.hpp"
#include "dialogs/loose_dialog.hpp"
#include "differences/hog_group.hpp"
#include "differences/location_api.hpp"
#include "flow/scene_name.hpp"
#include "scenes/hog_rig.hpp"

namespace quill {
namespace {

using test::HogRig;

// What a way out of the time-up dialog leaves behind.
struct Outcome {
  std::vector<std::string> events;  // name and result
  bool needShowAds = false;
  int cleanupLoads = 0;
  // Compares every field, the events in order, so a field added here joins the comparison of the
  // two ways out by itself.
  bool operator==(const Outcome&) const = default;
};

// A level with one difference found, zoomed in, then out of time with the real time-up dialog.
struct TimeUpRig : HogRig {
  // The order matters: the log handler goes on before play, and the log and the ad flag are
  // cleared last, so Now() tells only of what follows the time-up.
  TimeUpRig() {
    app.engine.RegisterScene(SceneName::CleanupLoader, [this](Scene&) { ++cleanupLoads; });
    token = CustomAnalytics::LogEvent.Add(
        [this](const std::string& name, const std::vector<std::string>& args) {
          std::string line = name;
          // Arguments alternate name and value, hence the step of 2; time_is_up with result
          // restart becomes "time_is_up restart", and other parameters are dropped.
          for (size_t i = 0; i + 1 < args.size(); i += 2)
            if (args[i] == "result") line += " " + args[i + 1];
          events.push_back(line);
        });
    const auto targets = screen()->RemainingTargets();
    EXPECT_TRUE(targets.front().first.has_value());
    Tap(targets.front().first.value_or(Vector2{}));
    // The list was taken before the tap, so with more than one difference its last entry is still
    // to be found.
    screen()->Controller->ZoomIn(level()->World->GetItem(targets.back().name)->Position());
    Seconds(0.6f);
    screen()->AddTime(0.1f);
    Seconds(0.2f);
    events.clear();
    GameOptions::NeedShowAds = false;
  }
  // The handler holds this and LogEvent outlives the rig, so it must go before the members do.
  ~TimeUpRig() { CustomAnalytics::LogEvent.Remove(token); }

  Outcome Now() const { return {events, GameOptions::NeedShowAds, cleanupLoads}; }

  std::vector<std::string> events;
  int cleanupLoads = 0;
  Event<const std::string&, const CustomAnalytics::Arguments&>::Token token{};
};

TEST(ShowMeTest, RingsEveryDifferenceLeftInBothPicturesThenRestartsAsTheRestartButton) {
  Outcome restarted;
  {
    // The block ends the first rig before the second starts: both use the process-wide event log,
    // game options and dialog instance.
    TimeUpRig rig;
    ASSERT_EQ(rig.screen()->State(), GameDialog::StateName::Loose);
    LooseDialog::Instance()->OnClose();
    rig.Frames(3);
    restarted = rig.Now();
  }
  EXPECT_EQ(restarted.cleanupLoads, 1);
  ASSERT_FALSE(restarted.events.empty());
  EXPECT_EQ(restarted.events.front(), "time_is_up restart");

  TimeUpRig rig;
  GameDifferencesDialog* screen = rig.screen();
  LooseDialog* dialog = LooseDialog::Instance();
  ASSERT_TRUE(dialog && dialog->IsVisible());
  EXPECT_EQ(dialog->ShowMeCaption->text, Localization::Get(StringName::ShowMe));
  const auto left = screen->RemainingTargets();
  ASSERT_EQ(left.size(), 4u);
  // Without a zoom to undo, the check for the whole picture below would prove nothing.
  ASSERT_LT(screen->Controller->Zoom(), 0.99f);

  dialog->OnShowMe();
  rig.Frames(1);
  EXPECT_FALSE(dialog->IsVisible());
  dialog->OnShowMe();  // a second press from a stale click changes nothing
  const std::vector<SceneObject*> rings = screen->RevealRings();
  // One ring for each difference in each picture: 4 left make 8.
  ASSERT_EQ(rings.size(), 2 * left.size());
  for (HogWorld* world : {rig.level()->World, rig.level()->World2}) {
    SCOPED_TRACE(world->gameObject().name());
    for (const auto& target : left) {
      const Vector3 at = world->GetItem(target.name)->Position();
      int found = 0;
      for (SceneObject* ring : rings) {
        const Vector3 p = ring->localPosition();
        // The parent must match too, since a ring of the other picture may stand at the same
        // coordinates.
        if (ring->parent() == &world->gameObject() && std::abs(p.x - at.x) < 0.01f &&
            std::abs(p.y - at.y) < 0.01f)
          ++found;
      }
      EXPECT_EQ(found, 1) << target.name;
    }
  }
  EXPECT_FALSE(screen->Controller->Enabled()) << "the pictures take no taps meanwhile";

  rig.Seconds(0.7f);
  EXPECT_NEAR(screen->Controller->Zoom(), 1.0f, 1e-3f) << "the whole picture";
  EXPECT_NEAR(screen->Controller2->Zoom(), 1.0f, 1e-3f);
  // The rings pulse: their size changes from frame to frame.
  const float a = rings.front()->localScale().x;
  rig.Frames(7);
  EXPECT_GT(rings.front()->localScale().x, 0);
  EXPECT_NE(rings.front()->localScale().x, a);

  // At 60 frames a second, 1 frame, 0.7 s and 7 frames have run, about 0.83 s, so this stops some
  // 0.17 s before RevealSeconds and the 0.3 s below pass it.
  rig.Seconds(GameDifferencesDialog::RevealSeconds - 1.0f);  // 2.85 s in
  EXPECT_EQ(rig.cleanupLoads, 0) << "still showing";
  EXPECT_TRUE(rig.events.empty());
  rig.Seconds(0.3f);
  EXPECT_EQ(rig.Now(), restarted);
}

}  // namespace
}  // namespace quill
