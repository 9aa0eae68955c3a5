/*
 * Checks a five-star bar whose value is kept in halves while its fill may stand anywhere in
 * between. SetValue stores the rounded rating and lets the fill glide there over the following
 * frames. A drag moves the fill straight to the finger, and the release turns that place into a
 * rating and reports it once. The rig reads the fill from the mask and collects the reported
 * values.
 */
#include "controls/rating_bar.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "controls/controls_rig.hpp"
#include "support/case_name.hpp"

namespace quill::controls {
namespace {

using test::ControlsRig;

// The bar's left edge is at x 110 of the screen, its width 320.
struct RatingRig : ControlsRig {
  explicit RatingRig(float value = 0) {
    bar = Make([value](SceneObject* parent) {
      return ControlTemplates::MakeRatingBar(parent, {0.5f, 0.5f}, {-160, 0},
                                             ControlTemplates::Gold, value);
    });
    // Added after the build, so the starting value is not among the reports.
    bar->valueChangedEvent.Add([this](float v) { reported.push_back(v); });
  }
  // The share of the bar that shows, from 0 to 1: a rating of 3 fills 3 / 5 = 0.6.
  float Fill() const { return bar->mask->fillAmount; }
  RatingBar* bar = nullptr;
  std::vector<float> reported;
};

struct RoundCase {
  float in;
  float out;
};

class RatingRoundTest : public testing::TestWithParam<RoundCase> {};

// The nearest half; a doubled value exactly between two integers goes to the even one.
TEST_P(RatingRoundTest, KeepsTheNearestHalf) {
  RatingRig rig;
  rig.bar->SetValue(GetParam().in);
  EXPECT_FLOAT_EQ(rig.bar->Value(), GetParam().out);
}

// Each value is doubled, rounded and halved: 2.3 gives 4.6, then 5, then 2.5. The ties show the
// even rule: 1.25 doubles to 2.5 and falls to 2, giving 1, while 1.75 doubles to 3.5 and rises to
// 4, giving 2.
INSTANTIATE_TEST_SUITE_P(Values, RatingRoundTest,
                         testing::Values(RoundCase{2.3f, 2.5f}, RoundCase{1.25f, 1.0f},
                                         RoundCase{1.75f, 2.0f}, RoundCase{0.25f, 0.0f},
                                         RoundCase{0.75f, 1.0f}, RoundCase{3.6f, 3.5f},
                                         RoundCase{4.9f, 5.0f}, RoundCase{0, 0}),
                         [](const auto& info) { return test::CaseName(info.param.in); });

TEST(RatingBarTest, TheFillGlidesToTheValueAndStops) {
  RatingRig rig;
  rig.Frames(1);
  rig.bar->SetValue(3);
  EXPECT_TRUE(rig.bar->IsFilling());
  float last = rig.Fill();
  // The fill must grow in each of these frames, which a jump to the target would fail.
  for (int i = 0; i < 10; ++i) {
    rig.Frames(1);
    EXPECT_GT(rig.Fill(), last) << "frame " << i;
    last = rig.Fill();
  }
  // Two more seconds are enough for the glide to end, and the bar must then say that it is no
  // longer filling.
  rig.Frames(120);
  EXPECT_FALSE(rig.bar->IsFilling());
  EXPECT_NEAR(rig.Fill(), 3.0f / 5, 0.001f);
}

TEST(RatingBarTest, AStartingValueIsShownFromTheFirstFrame) {
  RatingRig rig(4);
  rig.Frames(150);
  EXPECT_NEAR(rig.Fill(), 4.0f / 5, 0.001f);
}

struct PointerCase {
  float x;      // screen x of the release
  float value;  // rating it gives
};

class RatingPointerTest : public testing::TestWithParam<PointerCase> {};

TEST_P(RatingPointerTest, AReleaseRatesWhereItHappens) {
  RatingRig rig;
  rig.Frames(1);
  auto data = ControlsRig::At({GetParam().x, 480});
  rig.bar->OnPointerDown(data);
  rig.bar->OnDrag(data);
  // During the drag the fill is the unrounded position, held between 0 and 1; the rounding to
  // halves waits for the release.
  EXPECT_FLOAT_EQ(rig.Fill(), std::clamp((GetParam().x - 110) / 320, 0.0f, 1.0f));
  rig.bar->OnPointerUp(data);
  EXPECT_FLOAT_EQ(rig.bar->Value(), GetParam().value);
  // One report for the whole gesture. The case that ends at 0 expects it too, although the rating
  // was 0 before.
  EXPECT_EQ(rig.reported, std::vector<float>{GetParam().value});
}

// At 0.62 of the width the raw rating is 3.1, which becomes 3; at 0.35 it is 1.75, which becomes
// 2. The last two positions lie left of 110 and right of 430, so they give the lowest and the
// highest rating. Test names are made from the rating, so each case needs a different one.
INSTANTIATE_TEST_SUITE_P(Positions, RatingPointerTest,
                         testing::Values(PointerCase{110 + 320 * 0.62f, 3.0f},
                                         PointerCase{110 + 320 * 0.35f, 2.0f}, PointerCase{20, 0},
                                         PointerCase{530, 5}),
                         [](const auto& info) { return test::CaseName(info.param.value); });

}  // namespace
}  // namespace quill::controls
