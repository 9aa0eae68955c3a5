/*
 * Runs the animation driver frame by frame on a panel with a short clip and checks when plays
 * start, where the clip stands and when their ends are told. The driver notices a stopped player
 * one frame later, and only then raises the forward or backward event and returns to the None
 * state. Tests therefore run until the player stops and then one frame more. The last group covers
 * choosing a clip by name, with and without the wide-screen variant.
 */
#include "dialogs/simple_animation_component.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/globals.hpp"
#include "dialogs/dialog_rig.hpp"
#include "platform/engine/log.hpp"

namespace quill {
namespace {

using test::DialogRig;

// The player and its clip are on the object before the driver is added, so the driver finds both
// whenever it looks. The two counters record how often each end was told.
struct DriverRig : DialogRig {
  DriverRig() {
    SceneObject* o = SceneObject::Create("Panel");
    player = o->AddComponent<Animation>();
    player->AddClip(OpenClip(), "open");
    driver = o->AddComponent<SimpleAnimationComponent>();
    driver->ForwardEndedEvent.Set([this] { ++forwardEnded; });
    driver->BackwardEndedEvent.Set([this] { ++backwardEnded; });
  }
  // Position inside the clip in seconds, read from the player and not from the driver.
  float Time() const { return player->GetState("open")->time; }

  Animation* player = nullptr;
  SimpleAnimationComponent* driver = nullptr;
  int forwardEnded = 0;
  int backwardEnded = 0;
};

struct DirectionCase {
  const char* label;
  bool forward;
};

class DriverEndTest : public testing::TestWithParam<DirectionCase> {};

// The end is told on the first frame in which the player has stopped, and only then.
TEST_P(DriverEndTest, APlayThatEndsIsToldOnceOnTheFrameAfterItStops) {
  DriverRig rig;
  const bool forward = GetParam().forward;
  if (forward) {
    rig.driver->PlayForward(0);
  } else {
    rig.driver->PlayBackward();
  }
  const int frames = rig.FramesUntilStopped(*rig.driver);
  ASSERT_FALSE(rig.driver->IsPlaying());
  // A backward play moves two frame steps per frame, so it needs half as many frames as a forward
  // one: 16 against 32.
  EXPECT_EQ(frames, forward ? 32 : 16);
  // The player has stopped, but the driver has not had a frame to see it: no end is told and the
  // state still names the direction.
  EXPECT_EQ(rig.forwardEnded + rig.backwardEnded, 0);
  EXPECT_EQ(rig.driver->AnimationState(), forward ? AnimState::Forward : AnimState::Backward);
  rig.Frames(1);
  EXPECT_EQ(rig.forwardEnded, forward ? 1 : 0);
  EXPECT_EQ(rig.backwardEnded, forward ? 0 : 1);
  EXPECT_EQ(rig.driver->AnimationState(), AnimState::None);
  // Further idle frames must not tell the same end again.
  rig.Frames(10);
  EXPECT_EQ(rig.forwardEnded + rig.backwardEnded, 1);
}

// A play asked for the other way while one runs turns it round where it stands; the interrupted
// play counts as ended at once, the new one when it stops.
TEST_P(DriverEndTest, TheOtherDirectionMidPlayReversesInPlaceAndEndsTheFirstAtOnce) {
  DriverRig rig;
  const bool forward = GetParam().forward;
  if (forward) {
    rig.driver->PlayForward(0);
  } else {
    rig.driver->PlayBackward();
  }
  // Six frames put a forward play six steps in and a backward one twelve steps before the end, so
  // both are turned round well inside the clip.
  rig.Frames(6);
  const float at = rig.Time();
  ASSERT_GT(at, 0);
  ASSERT_LT(at, DialogRig::kClipLength);
  if (forward) {
    rig.driver->PlayBackward();
  } else {
    rig.driver->PlayForward(0);
  }
  // Checked before any frame runs: the interrupted play's end is told inside the call that
  // reverses it, and the call itself does not move the clip.
  EXPECT_EQ(rig.forwardEnded, forward ? 1 : 0);
  EXPECT_EQ(rig.backwardEnded, forward ? 0 : 1);
  EXPECT_FLOAT_EQ(rig.Time(), at);
  rig.Frames(1);
  // The step belongs to the new direction: a forward play that was turned round now goes back two
  // steps per frame, a backward one goes on by one.
  const float step = forward ? -2 * DialogRig::kFrame : DialogRig::kFrame;
  EXPECT_FLOAT_EQ(rig.Time(), at + step);
  rig.FramesUntilStopped(*rig.driver);
  rig.Frames(1);
  EXPECT_EQ(rig.forwardEnded, 1);
  EXPECT_EQ(rig.backwardEnded, 1);
}

INSTANTIATE_TEST_SUITE_P(Directions, DriverEndTest,
                         testing::Values(DirectionCase{"Forward", true},
                                         DirectionCase{"Backward", false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SimpleAnimationComponentTest, AForwardPlayStartsFromTheFirstFrameAndABackwardFromTheLast) {
  DriverRig rig;
  rig.driver->PlayForward(0);
  rig.Frames(1);
  EXPECT_FLOAT_EQ(rig.Time(), DialogRig::kFrame);
  rig.FramesUntilStopped(*rig.driver);
  // Starts while the forward play has stopped but its end is not yet told; the clip must still
  // begin at its last frame.
  rig.driver->PlayBackward();
  rig.Frames(1);
  EXPECT_FLOAT_EQ(rig.Time(), DialogRig::kClipLength - 2 * DialogRig::kFrame);
}

TEST(SimpleAnimationComponentTest, ADelayedForwardPlayWaitsItsDelay) {
  DriverRig rig;
  rig.driver->PlayForward(0.25f);
  // The start is checked after 15 and after 17 frames but not after 16, so rounding in the summed
  // frame times cannot decide the result.
  rig.Frames(15);
  EXPECT_FALSE(rig.driver->IsPlaying());
  rig.Frames(2);
  EXPECT_TRUE(rig.driver->IsPlaying());
}

TEST(SimpleAnimationComponentTest, WithoutAClipAPlayIsReportedAndEndsOnTheNextFrame) {
  DialogRig rig;
  LogCapture log;
  SceneObject* o = SceneObject::Create("Bare");
  o->AddComponent<Animation>();
  auto* driver = o->AddComponent<SimpleAnimationComponent>();
  int ended = 0;
  driver->ForwardEndedEvent.Set([&] { ++ended; });
  driver->PlayForward(0);
  // A second request with no clip must neither log again nor add a second end: one error and one
  // end are expected for both calls.
  driver->PlayForward(0);
  EXPECT_EQ(log.Count(LogLevel::Error, "SimpleAnimationComponent on Bare has no clip to play"), 1);
  rig.Frames(1);
  EXPECT_EQ(ended, 1);
}

TEST(SimpleAnimationComponentTest, RewindShowsTheFirstFrameWithoutPlaying) {
  DriverRig rig;
  // A scale the clip does not begin with, so that the 0 of its first frame is seen to be applied
  // by Rewind, without any frame having run.
  rig.player->gameObject().SetLocalScale({3, 3, 1});
  rig.driver->Rewind();
  EXPECT_FLOAT_EQ(rig.player->gameObject().localScale().x, 0);
  EXPECT_FALSE(rig.driver->IsPlaying());
}

struct SelectCase {
  const char* label;
  bool second;  // SetSecondAnim instead of SetAnimation
  bool wide;
  const char* name;
  const char* selected;  // the default clip afterwards
  const char* error;     // "" for none
};

class DriverSelectTest : public testing::TestWithParam<SelectCase> {};

TEST_P(DriverSelectTest, SelectsTheClipByExactName) {
  const SelectCase& c = GetParam();
  DialogRig rig;
  LogCapture log;
  // The flag is global. It is put back right after the selection, before any check, so that other
  // tests do not inherit it.
  const bool savedWide = Globals::WideScreen;
  Globals::WideScreen = c.wide;
  SceneObject* o = SceneObject::Create("Panel");
  auto* player = o->AddComponent<Animation>();
  // The first clip added becomes the default, which is why a failed selection leaves "open"
  // selected.
  for (const char* name : {"open", "open_ws", "other"})
    player->AddClip(DialogRig::OpenClip(name), name);
  auto* driver = o->AddComponent<SimpleAnimationComponent>();
  if (c.second) {
    driver->SetSecondAnim(c.name);
  } else {
    driver->SetAnimation(c.name);
  }
  Globals::WideScreen = savedWide;
  EXPECT_EQ(player->clip()->name, c.selected);
  if (*c.error) {
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
  } else {
    EXPECT_TRUE(log.Lines().empty());
  }
  // Playing proves that the driver uses the selected clip, beyond the player merely naming it as
  // its default.
  driver->PlayForward(0);
  EXPECT_TRUE(player->IsPlaying(c.selected));
}

// SetSecondAnim adds "_ws" to the name on a wide screen, SetAnimation does not. There is no
// fallback: "other" exists, but on a wide screen "other_ws" is looked up and its absence is an
// error.
INSTANTIATE_TEST_SUITE_P(
    Names, DriverSelectTest,
    testing::Values(SelectCase{"SetAnimation", false, false, "other", "other", ""},
                    SelectCase{"SetAnimationIgnoresWideScreen", false, true, "other", "other", ""},
                    SelectCase{"SecondAnimNarrow", true, false, "open", "open", ""},
                    SelectCase{"SecondAnimWide", true, true, "open", "open_ws", ""},
                    SelectCase{"SetAnimationMissing", false, false, "shut", "open",
                               "SetAnimation not found shut"},
                    SelectCase{"SecondAnimMissingWide", true, true, "other", "open",
                               "Not found animation <other_ws>"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace quill
