/*
 * Runs the same checks on the switch and the checkbox, which share the ToggleControl behaviour and
 * differ in their clips. A change of value plays the on or off clip; a change from code stays
 * silent, while one from a release is also reported. A rig is empty until Build has made the
 * control, and the other helpers rely on that. The last test follows the switch's clips to the
 * knob and track they move and tint.
 */
#include "controls/toggle_control.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/checkbox.hpp"
#include "controls/controls_rig.hpp"
#include "controls/switch.hpp"

namespace quill::controls {
namespace {

using test::ControlsRig;

// One kind of toggle: the template to build it from and the names of the clips it must play when
// it goes on or off.
struct ToggleKind {
  const char* label;
  bool isSwitch;
  const char* on;
  const char* off;
};

struct ToggleRig : ControlsRig {
  ToggleControl* Build(const ToggleKind& kind, bool value) {
    // The spelled-out return type turns either branch's pointer into a ToggleControl*, so the two
    // templates need not return the same type.
    control = Make([&](SceneObject* parent) -> ToggleControl* {
      if (kind.isSwitch)
        return ControlTemplates::MakeSwitch(parent, {0.5f, 0.5f}, {}, ControlTemplates::Teal,
                                            value);
      return ControlTemplates::MakeCheckbox(parent, {0.5f, 0.5f}, {}, ControlTemplates::Teal,
                                            value);
    });
    // Attached after the build, so a control that starts on leaves the list empty.
    control->valueChangedEvent.Add([this](bool v) { reported.push_back(v); });
    return control;
  }
  // Dereferences the control, so Build has to come first.
  Animation& Player() { return *control->anim.Get(); }
  ToggleControl* control = nullptr;
  std::vector<bool> reported;
};

class ToggleControlTest : public testing::TestWithParam<ToggleKind> {};

TEST_P(ToggleControlTest, StartingOnPlaysTheOnClipAndStartingOffPlaysNothing) {
  for (const bool value : {true, false}) {
    // A new rig for each value: the previous engine is shut down at the end of the loop body, and
    // no clip carries over.
    ToggleRig rig;
    rig.Build(GetParam(), value);
    EXPECT_EQ(rig.Player().IsPlaying(GetParam().on), value);
    EXPECT_FALSE(rig.Player().IsPlaying(GetParam().off));
    // The flag tells the two starts apart as well: set when the control starts on, clear when it
    // starts off.
    EXPECT_EQ(rig.control->isAnimated, value);
  }
}

// A stored setting shown by a screen is not echoed back as a change.
TEST_P(ToggleControlTest, SettingTheValuePlaysItsClipAndReportsNothing) {
  const ToggleKind& kind = GetParam();
  ToggleRig rig;
  rig.Build(kind, false);
  rig.Frames(1);
  rig.control->SetValue(false);
  EXPECT_FALSE(rig.Player().isPlaying()) << "the same value plays nothing";
  rig.control->SetValue(true);
  EXPECT_TRUE(rig.control->Value());
  EXPECT_TRUE(rig.Player().IsPlaying(kind.on));
  // Half a second lets the on clip end. If it were still running, the check after the repeated
  // SetValue could not tell a replay from the first play.
  rig.Frames(30);
  rig.control->SetValue(true);
  EXPECT_FALSE(rig.Player().isPlaying());
  rig.control->SetValue(false);
  EXPECT_TRUE(rig.Player().IsPlaying(kind.off));
  EXPECT_TRUE(rig.reported.empty());
}

TEST_P(ToggleControlTest, AReleaseFlipsPlaysAndReportsTheNewValue) {
  const ToggleKind& kind = GetParam();
  ToggleRig rig;
  rig.Build(kind, false);
  rig.Frames(1);
  auto press = ControlsRig::At({270, 480});
  rig.control->OnPointerDown(press);
  EXPECT_TRUE(rig.reported.empty());
  rig.control->OnPointerUp(press);
  EXPECT_EQ(rig.reported, std::vector<bool>{true});
  EXPECT_TRUE(rig.Player().IsPlaying(kind.on));
  // A second release with no press before it flips the value back, so the flip hangs on
  // OnPointerUp alone.
  rig.control->OnPointerUp(press);
  EXPECT_EQ(rig.reported, (std::vector<bool>{true, false}));
  EXPECT_TRUE(rig.Player().IsPlaying(kind.off));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ToggleControlTest,
                         testing::Values(ToggleKind{"Switch", true, "switch_on", "switch_off"},
                                         ToggleKind{"Checkbox", false, "checkbox_on",
                                                    "checkbox_off"}),
                         [](const auto& info) { return std::string(info.param.label); });

// The clips carry the switch's look: the knob crosses over and the track takes the colour.
TEST(SwitchTest, TheOnClipMovesTheKnobAndTintsTheTrack) {
  ToggleRig rig;
  // The kind is a temporary that lives until this statement ends, which is enough because Build
  // runs its lambda at once and keeps no reference to it.
  ToggleControl* s = rig.Build({"Switch", true, "switch_on", "switch_off"}, false);
  rig.Frames(1);
  SceneObject* knob = s->gameObject().FindChild("Knob");
  Image* track = s->gameObject().FindChild("Track")->GetComponent<Image>();
  // The off look is saved before anything plays, to be compared with the state after a full round
  // trip.
  const float offX = knob->localPosition().x;
  const Color offColor = track->color;
  s->SetValue(true);
  // Half a second covers the whole clip, so the knob and the track are read at their end state.
  rig.Frames(30);
  EXPECT_GT(knob->localPosition().x, offX);
  EXPECT_NEAR(track->color.r, ControlTemplates::Teal.r, 1e-4);
  EXPECT_NEAR(track->color.g, ControlTemplates::Teal.g, 1e-4);
  EXPECT_NEAR(track->color.b, ControlTemplates::Teal.b, 1e-4);
  EXPECT_EQ(offColor, ControlTemplates::Off);
  s->SetValue(false);
  rig.Frames(30);
  EXPECT_FLOAT_EQ(knob->localPosition().x, offX);
  // The off clip must bring back the very same colour, so this check has no tolerance, unlike the
  // one for the on colour.
  EXPECT_EQ(track->color, offColor);
}

}  // namespace
}  // namespace quill::controls
