/*
 * Checks a slider that maps a value between two bounds to a fill amount and a knob position, and
 * back from a pointer. SetValue clamps and stores silently, and Apply brings the fill and knob in
 * line. A drag or a release computes the value from the pointer's place on the track and reports
 * it, and the release adds its own event. Whole-number and inverted bars change the value given,
 * while the knob stays on the track.
 */
#include "controls/seekbar.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/controls_rig.hpp"
#include "support/case_name.hpp"

namespace quill::controls {
namespace {

using test::ControlsRig;

// A 300-wide bar centred on the screen: its track runs from x 120 to 420.
struct SeekRig : ControlsRig {
  SeekRig(float minValue, float maxValue, float value, bool whole = false, bool inverted = false) {
    bar = Make([&](SceneObject* parent) {
      auto* s = ControlTemplates::MakeSeekbar(parent, {0.5f, 0.5f}, {}, 300, ControlTemplates::Teal,
                                              minValue, maxValue, value, whole);
      // The template has no parameter for this, so it is set inside the awake batch, before the
      // bar wakes.
      s->inverted = inverted;
      return s;
    });
    // Both events write to one list, so the tests can check their order as well as their values.
    bar->valueChangedEvent.Add(
        [this](float v) { heard.push_back("changed " + std::to_string(v)); });
    bar->releasedEvent.Add([this](float v) { heard.push_back("released " + std::to_string(v)); });
  }
  // Distance from the track's left end, 0 to 300, not a screen position.
  float KnobX() const { return bar->knob->anchoredPosition.x; }
  Seekbar* bar = nullptr;
  std::vector<std::string> heard;
};

TEST(SeekbarTest, TheTemplatesChildrenAreFoundByName) {
  SeekRig rig(0, 10, 5);
  EXPECT_EQ(rig.bar->background->gameObject().name(), "Background");
  EXPECT_EQ(rig.bar->knob->gameObject().name(), "Knob_shadow");
  ASSERT_NE(rig.bar->Fill(), nullptr);
  EXPECT_EQ(rig.bar->Fill()->gameObject().name(), "Fill");
  EXPECT_FLOAT_EQ(rig.bar->Fill()->fillAmount, 0.5f);
  // A value of 5 between 0 and 10 is half the track: 0.5 * 300 = 150.
  EXPECT_FLOAT_EQ(rig.KnobX(), 150);
}

struct ValueCase {
  const char* label;
  float minValue, maxValue, set;
  float value, relative;
};

class SeekbarValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(SeekbarValueTest, KeepsTheValueWithinItsBounds) {
  const ValueCase& c = GetParam();
  SeekRig rig(c.minValue, c.maxValue, c.minValue);
  rig.bar->SetValue(c.set);
  EXPECT_FLOAT_EQ(rig.bar->Value(), c.value);
  EXPECT_FLOAT_EQ(rig.bar->relativeValue, c.relative);
  // No frame is run in this test, so the visuals are brought up to date by hand before they are
  // read.
  rig.bar->Apply();
  EXPECT_FLOAT_EQ(rig.bar->Fill()->fillAmount, c.relative);
  EXPECT_FLOAT_EQ(rig.KnobX(), c.relative * 300);
  EXPECT_TRUE(rig.heard.empty()) << "setting from code reports nothing";
}

// 12.5 lies a quarter of the way from 10 to 20, which puts the knob at 75. With equal bounds the
// share would be 0 / 0, so the bar counts as full; a range as narrow as 0.0005 is treated the same
// way, although the value sits at the minimum.
INSTANTIATE_TEST_SUITE_P(Values, SeekbarValueTest,
                         testing::Values(ValueCase{"Inside", 10, 20, 12.5f, 12.5f, 0.25f},
                                         ValueCase{"Below", 10, 20, 3, 10, 0},
                                         ValueCase{"Above", 10, 20, 99, 20, 1},
                                         ValueCase{"EqualBoundsShowFull", 4, 4, 4, 4, 1},
                                         ValueCase{"NearlyEqualBounds", 4, 4.0005f, 4, 4, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

struct DragCase {
  const char* label;
  bool whole;
  bool inverted;
  float x;  // screen x of the pointer
  float value;
  float knobX;
};

class SeekbarDragTest : public testing::TestWithParam<DragCase> {};

// A drag sets and reports the value under the finger; the release does the same, then reports
// the release, both with the final value.
TEST_P(SeekbarDragTest, TheValueFollowsThePointer) {
  const DragCase& c = GetParam();
  SeekRig rig(0, 10, 0, c.whole, c.inverted);
  rig.Frames(1);
  auto data = ControlsRig::At({c.x, 480});
  rig.bar->OnPointerDown(data);
  EXPECT_TRUE(rig.bar->anim->IsPlaying("seekbar_down"));
  rig.bar->OnDrag(data);
  EXPECT_FLOAT_EQ(rig.bar->Value(), c.value);
  EXPECT_NEAR(rig.KnobX(), c.knobX, 1e-3);
  rig.bar->OnPointerUp(data);
  EXPECT_TRUE(rig.bar->anim->IsPlaying("seekbar_up"));
  const std::string v = std::to_string(c.value);
  // The press reports nothing. The release repeats the change even though the pointer has not
  // moved since the drag, so a listener can hear the same value twice.
  EXPECT_EQ(rig.heard, (std::vector<std::string>{"changed " + v, "changed " + v, "released " + v}));
}

// At x 195 the pointer is (195 - 120) / 300 = 0.25 along, so the value is 2.5. A whole-number bar
// takes that to 2 and snaps the knob to 60; at 204 the 2.8 becomes 3 and the knob goes to 90. An
// inverted bar reads 10 - 2.5 = 7.5, yet its knob stays at 75 under the finger. Past the end, both
// stop at their limits.
INSTANTIATE_TEST_SUITE_P(Pointers, SeekbarDragTest,
                         testing::Values(DragCase{"Middle", false, false, 270, 5, 150},
                                         DragCase{"Quarter", false, false, 195, 2.5f, 75},
                                         DragCase{"WholeRoundsHalfToEven", true, false, 195, 2, 60},
                                         DragCase{"WholeRoundsUp", true, false, 204, 3, 90},
                                         DragCase{"PastTheEnd", false, false, 500, 10, 300},
                                         DragCase{"InvertedQuarter", false, true, 195, 7.5f, 75}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace quill::controls
