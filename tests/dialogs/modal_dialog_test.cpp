/*
 * Checks how panels that open and close by animation hold and give back input blocks, and when
 * their listeners hear of it. Blocks are counted: opening and closing take them, and a play that
 * runs to its end returns them one frame after the driver stops. ModalRig notes the state of panel
 * and input at the moment an event is raised, so the tests can compare order as well as number.
 * Several tests interrupt a play halfway, where a block could be lost or kept.
 */
#include "dialogs/modal_dialog.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/dialog_animated.hpp"
#include "dialogs/dialog_rig.hpp"

namespace quill {
namespace {

using test::DialogRig;

class ProbeModal : public ModalDialog {};

struct ModalRig : DialogRig {
  ModalRig() {
    dialog = Panel<ProbeModal>("Panel");
    Frames(1);
    dialog->BeforeClosedEvent.Add([this] { Note("before"); });
    dialog->ClosedEvent.Add([this] { Note("closed"); });
  }
  void Note(const std::string& what) {
    // The state is read while the event is being raised, for example "closed hidden free" when the
    // panel is gone and no block is held.
    heard.push_back(what + (dialog->IsVisible() ? " shown" : " hidden") +
                    (ui->Blocked() ? " blocked" : " free"));
  }
  SimpleAnimationComponent& Driver() { return *dialog->Anim.Get(); }
  void Open() {
    dialog->Show();
    FramesUntilStopped(Driver());
    Frames(1);
  }

  ProbeModal* dialog = nullptr;
  std::vector<std::string> heard;
};

TEST(ModalDialogTest, StartsHiddenAndOpensWithInputBlockedUntilThePlayEnds) {
  ModalRig rig;
  EXPECT_FALSE(rig.dialog->IsVisible());
  rig.dialog->Show();
  EXPECT_TRUE(rig.dialog->IsVisible());
  EXPECT_EQ(rig.ui->BlockCount(), 1);
  EXPECT_FALSE(rig.receiver->enabled());
  rig.FramesUntilStopped(rig.Driver());
  EXPECT_TRUE(rig.ui->Blocked());
  rig.Frames(1);
  EXPECT_FALSE(rig.ui->Blocked());
  EXPECT_TRUE(rig.receiver->enabled());
}

struct CloseCase {
  const char* label;
  bool backKey;  // else the resume button
};

class ModalCloseTest : public testing::TestWithParam<CloseCase> {};

// A listener hears the close decided before the animation, and the panel gone after it.
TEST_P(ModalCloseTest, ListenersHearBeforeTheAnimationAndAgainOnceThePanelIsGone) {
  ModalRig rig;
  rig.Open();
  if (GetParam().backKey) {
    rig.BackKey();
    rig.Frames(1);
  } else {
    rig.dialog->OnResume();
  }
  // The word "free" shows that the listener runs before the close takes its block; the block is
  // there right afterwards.
  ASSERT_EQ(rig.heard, std::vector<std::string>{"before shown free"});
  EXPECT_TRUE(rig.ui->Blocked());
  rig.FramesUntilStopped(rig.Driver());
  EXPECT_EQ(rig.heard.size(), 1u);
  rig.Frames(1);
  // Panel and block are both released before ClosedEvent is raised.
  EXPECT_EQ(rig.heard, (std::vector<std::string>{"before shown free", "closed hidden free"}));
  rig.Frames(5);
  EXPECT_EQ(rig.heard.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Ways, ModalCloseTest,
                         testing::Values(CloseCase{"ResumeButton", false},
                                         CloseCase{"BackKey", true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ModalDialogTest, ACloseDuringTheOpenTurnsItRoundAndGivesBothBlocksBack) {
  ModalRig rig;
  rig.dialog->Show();
  rig.Frames(8);
  rig.dialog->Hide();
  EXPECT_EQ(rig.ui->BlockCount(), 1) << "the open's block ends with its interrupted play";
  rig.FramesUntilStopped(rig.Driver());
  rig.Frames(1);
  EXPECT_FALSE(rig.dialog->IsVisible());
  EXPECT_EQ(rig.ui->BlockCount(), 0);
  // A direct Hide raises no "before" event; that one comes with the resume button and the back
  // key.
  EXPECT_EQ(rig.heard, std::vector<std::string>{"closed hidden free"});
}

TEST(ModalDialogTest, HideAskedTwiceDuringOneCloseStillGivesEveryBlockBack) {
  ModalRig rig;
  rig.Open();
  rig.dialog->Hide();
  rig.Frames(3);
  rig.dialog->Hide();
  // The second Hide takes a block of its own though a single play is running, so the end of that
  // play must return two.
  EXPECT_EQ(rig.ui->BlockCount(), 2);
  rig.FramesUntilStopped(rig.Driver());
  rig.Frames(1);
  EXPECT_FALSE(rig.dialog->IsVisible());
  EXPECT_EQ(rig.ui->BlockCount(), 0);
}

TEST(ModalDialogTest, AShowDuringTheCloseEndsTheCloseFirstAndStaysOpen) {
  ModalRig rig;
  rig.Open();
  rig.dialog->OnResume();
  rig.Frames(4);
  rig.dialog->Show();
  // No frame runs after Show, so the close was finished, and its listeners told, inside that call.
  EXPECT_EQ(rig.heard, (std::vector<std::string>{"before shown free", "closed hidden free"}));
  EXPECT_TRUE(rig.dialog->IsVisible());
  rig.FramesUntilStopped(rig.Driver());
  rig.Frames(1);
  EXPECT_TRUE(rig.dialog->IsVisible());
  EXPECT_EQ(rig.ui->BlockCount(), 0);
  EXPECT_FLOAT_EQ(rig.dialog->gameObject().localScale().x, 1);
}

TEST(ModalDialogTest, AShowDuringTheOpenHoldsStillOneBlock) {
  ModalRig rig;
  rig.dialog->Show();
  rig.Frames(5);
  rig.dialog->Show();
  EXPECT_EQ(rig.ui->BlockCount(), 1);
  rig.FramesUntilStopped(rig.Driver());
  rig.Frames(1);
  EXPECT_EQ(rig.ui->BlockCount(), 0);
  EXPECT_TRUE(rig.dialog->IsVisible());
}

TEST(ModalDialogTest, HidingAHiddenPanelTakesNoBlock) {
  ModalRig rig;
  rig.dialog->Hide();
  rig.Frames(40);
  EXPECT_EQ(rig.ui->BlockCount(), 0);
  EXPECT_TRUE(rig.heard.empty());
}

class ProbeAnimated : public DialogAnimated {};

TEST(DialogAnimatedTest, OpenAndCloseEachHoldOneBlockForTheirPlay) {
  DialogRig rig;
  ProbeAnimated* d = rig.Panel<ProbeAnimated>("Result");
  SimpleAnimationComponent& driver = *d->Anim.Get();
  d->Show();
  EXPECT_EQ(rig.ui->BlockCount(), 1);
  rig.Frames(10);
  d->Close();
  EXPECT_EQ(rig.ui->BlockCount(), 1) << "the open counted as ended when the close turned it";
  // The open's listener is already cleared, so nothing of the open is left to run when the close
  // ends.
  EXPECT_FALSE(driver.ForwardEndedEvent.IsSet());
  rig.FramesUntilStopped(driver);
  EXPECT_TRUE(d->IsVisible());
  rig.Frames(1);
  EXPECT_FALSE(d->IsVisible());
  EXPECT_EQ(rig.ui->BlockCount(), 0);
  // Closing a panel that is already hidden takes no block, as there is no play to give it back.
  d->Close();
  EXPECT_EQ(rig.ui->BlockCount(), 0);
}

}  // namespace
}  // namespace quill
