/*
 * Checks three panels that cover the screen: the black fade, the short input block that hides
 * itself, and the loader shown while work is pending. The black panel blocks the UI as soon as it
 * is shown, plays its fade after a wait, and gives the block back when the end handler calls Hide.
 * The loader is driven only through the UI manager's Block and Unblock calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/config/globals.hpp"
#include "dialogs/black_dialog.hpp"
#include "dialogs/block_dialog.hpp"
#include "dialogs/dialog_rig.hpp"
#include "dialogs/loader_dialog.hpp"
#include "support/case_name.hpp"

namespace quill {
namespace {

using test::DialogRig;

// Keeps the panel's own animation driver at hand, so tests can tell a panel that is visible from
// one whose fade is running.
struct BlackRig : DialogRig {
  BlackRig() {
    black = Panel<BlackDialog>("Black");
    driver = black->Anim.Get();
  }
  BlackDialog* black = nullptr;
  SimpleAnimationComponent* driver = nullptr;
  int fadesEnded = 0;
};

TEST(BlackDialogTest, StartsHiddenAndRegistered) {
  BlackRig rig;
  EXPECT_EQ(BlackDialog::Instance(), rig.black);
  EXPECT_FALSE(rig.black->IsVisible());
}

// Never drawn before, the panel waits five frames even without a delay.
TEST(BlackDialogTest, TheFirstShowWaitsFiveFramesAndALaterOneStartsAtOnce) {
  BlackRig rig;
  rig.black->Show(
      true, [&] { ++rig.fadesEnded; }, 0);
  // Visible and blocking from the call on, although the fade itself starts five frames later.
  EXPECT_TRUE(rig.black->IsVisible());
  EXPECT_TRUE(rig.ui->Blocked());
  for (int i = 1; i <= 4; ++i) {
    rig.Frames(1);
    EXPECT_FALSE(rig.driver->IsPlaying()) << "frame " << i;
  }
  rig.Frames(1);
  EXPECT_TRUE(rig.driver->IsPlaying());
  rig.FramesUntilStopped(*rig.driver);
  rig.Frames(1);
  EXPECT_EQ(rig.fadesEnded, 1);
  // No frame runs between this and the check below, so the second fade has to start inside Show
  // itself.
  rig.black->Hide(true);
  rig.black->Show(
      false, [&] { ++rig.fadesEnded; }, 0);
  EXPECT_TRUE(rig.driver->IsPlaying());
}

TEST(BlackDialogTest, ADelayIsWaitedAfterTheFiveFrames) {
  BlackRig rig;
  rig.black->Show(
      false, [] {}, 0.25f);
  // If the delay ran alongside the five frames, it would be over by frame 20 and the fade would be
  // playing.
  rig.Frames(5 + 15);
  EXPECT_FALSE(rig.driver->IsPlaying());
  rig.Frames(2);
  EXPECT_TRUE(rig.driver->IsPlaying());
}

// A clearing fade plays the clip backward and ends at its first frame with scale 0; a darkening
// one plays it forward and ends at scale 1.
struct FadeCase {
  const char* label;
  bool appear;
  float scaleAtEnd;  // the rig's clip scales the panel where the real one fades it
  bool shownAfterHide;
};

class BlackFadeTest : public testing::TestWithParam<FadeCase> {};

// The handler ends the fade with Hide(appear): the block goes; a clearing fade takes the
// panel away, a darkening one leaves the black screen up.
TEST_P(BlackFadeTest, TheHandlersHideGivesTheBlockBack) {
  const FadeCase& c = GetParam();
  BlackRig rig;
  rig.black->Show(
      c.appear, [&] { rig.black->Hide(c.appear); }, 0);
  rig.Frames(5);
  rig.FramesUntilStopped(*rig.driver);
  // The fade has stopped but its end is not yet told, so the block still holds. The handler runs
  // in the next frame.
  EXPECT_TRUE(rig.ui->Blocked());
  rig.Frames(1);
  EXPECT_FALSE(rig.ui->Blocked());
  EXPECT_EQ(rig.black->IsVisible(), c.shownAfterHide);
  // Hide also empties both end events, so this handler cannot fire for a later fade.
  EXPECT_FALSE(rig.driver->ForwardEndedEvent.IsSet());
  EXPECT_FALSE(rig.driver->BackwardEndedEvent.IsSet());
  EXPECT_FLOAT_EQ(rig.black->gameObject().localScale().x, c.scaleAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Fades, BlackFadeTest,
                         testing::Values(FadeCase{"Clearing", true, 0, false},
                                         FadeCase{"Darkening", false, 1, true}),
                         [](const auto& info) { return std::string(info.param.label); });

class BlockDialogTimingTest : public testing::TestWithParam<float> {};

TEST_P(BlockDialogTimingTest, HidesOnTheFirstFrameAtOrAfterItsBan) {
  const float dt = GetParam();
  Engine engine;
  auto* block = SceneObject::Create("Block")->AddComponent<BlockDialog>();
  EXPECT_EQ(BlockDialog::Instance(), block);
  EXPECT_FALSE(block->IsVisible());
  block->Show();
  // The ban expressed in whole frames. The loop runs one frame fewer, and the tick after it must
  // hide the panel. The steps used are exact in binary, so summing them adds no rounding error.
  const int frames = static_cast<int>(Globals::MissBlockBan / dt);
  for (int i = 1; i < frames; ++i) {
    engine.Tick(dt);
    ASSERT_TRUE(block->IsVisible()) << "frame " << i;
  }
  engine.Tick(dt);
  EXPECT_FALSE(block->IsVisible());
  engine.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Steps, BlockDialogTimingTest, testing::Values(0.25f, 0.5f, 1.25f),
                         [](const auto& info) { return test::CaseName(info.param); });

TEST(LoaderDialogTest, ABlockThatAsksForTheLoaderShowsItUntilAllBlocksEnd) {
  DialogRig rig;
  auto* loader = SceneObject::Create("Loader")->AddComponent<LoaderDialog>();
  EXPECT_EQ(LoaderDialog::Instance(), loader);
  EXPECT_FALSE(loader->IsVisible());
  rig.ui->Block(true);
  EXPECT_TRUE(loader->IsVisible());
  // Blocks are counted: this second one does not ask for the loader, yet after the first Unblock
  // one block remains and the loader stays. It goes when the count reaches zero.
  rig.ui->Block(false);
  rig.ui->Unblock();
  EXPECT_TRUE(loader->IsVisible());
  rig.ui->Unblock();
  EXPECT_FALSE(loader->IsVisible());
}

}  // namespace
}  // namespace quill
