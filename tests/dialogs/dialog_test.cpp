/*
 * Checks how dialogs show, hide and share the back key, driven by hand-stepped engine frames. Each
 * test builds its own DialogRig, queues a key press and ticks the engine, since a queued press has
 * no effect until a frame runs. Probe dialogs count calls to CloseDialog instead of closing, so a
 * test can see who took the key while the dialog stays open. The last test swaps the probes for
 * modal dialogs with a real clip, and there the frame counts must outlast the open and close
 * animations.
 */
#include "dialogs/dialog.hpp"

#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog_rig.hpp"
#include "dialogs/loader_dialog.hpp"
#include "dialogs/modal_dialog.hpp"

namespace quill {
namespace {

using test::DialogRig;

// Counts its back-key closes; one that closes with an animation takes an input block for it.
class ProbeDialog : public Dialog {
 public:
  // When set, CloseDialog leaves an input block behind that nothing here releases, so a test must
  // call Unblock itself before it sends another key.
  bool closeTakesBlock = false;
  int closes = 0;
  void CloseDialog() override {
    ++closes;
    if (closeTakesBlock) BlockInput();
  }
};

// Drawn over everything, but a fade rather than a panel.
class FadeDialog : public ProbeDialog {
 public:
  bool IsPanel() const override { return false; }
};

// The position is spoiled twice because two separate moments reset it: adding the component does
// so at once, and Show does it again after a Hide.
TEST(DialogTest, ShowPutsThePanelAtItsParentsOriginAndActivatesIt) {
  DialogRig rig;
  SceneObject* parent = SceneObject::Create("Canvas2");
  SceneObject* o = SceneObject::Create("Panel", parent);
  o->SetLocalPosition({40, -30, 0});
  auto* d = o->AddComponent<ProbeDialog>();
  EXPECT_EQ(o->localPosition(), Vector3(0, 0, 0));
  o->SetLocalPosition({40, -30, 0});
  d->Hide();
  EXPECT_FALSE(d->IsVisible());
  d->Show();
  EXPECT_TRUE(d->IsVisible());
  EXPECT_EQ(o->localPosition(), Vector3(0, 0, 0));
  // Visibility depends on the whole parent chain, so switching the parent off hides the dialog
  // although its own object stays active.
  parent->SetActive(false);
  EXPECT_FALSE(d->IsVisible());
  parent->SetActive(true);
  d->CloseNow();
  EXPECT_FALSE(o->activeSelf());
}

// One row of conditions for the back key, with the number of closes expected after a single press.
struct BackKeyCase {
  const char* label;
  bool blocked;
  bool tutorial;
  int loader;  // 0 none, 1 present and hidden, 2 shown
  bool key;
  int closes;
};

class DialogBackKeyTest : public testing::TestWithParam<BackKeyCase> {};

TEST_P(DialogBackKeyTest, TheBackKeyClosesOnlyAFreeDialog) {
  const BackKeyCase& c = GetParam();
  DialogRig rig;
  auto* d = SceneObject::Create("Panel")->AddComponent<ProbeDialog>();
  d->TutorialMode = c.tutorial;
  if (c.loader > 0) {
    auto* loader = SceneObject::Create("Loader")->AddComponent<LoaderDialog>();
    if (c.loader == 2) loader->Show();
  }
  if (c.blocked) rig.ui->Block(false);
  // This frame runs before the key is queued, so the press meets dialogs that have already been
  // through a frame.
  rig.Frames(1);
  if (c.key) rig.BackKey();
  rig.Frames(1);
  EXPECT_EQ(d->closes, c.closes);
  rig.Frames(1);
  EXPECT_EQ(d->closes, c.closes) << "the key counts in the frame it went down only";
}

// Each refusing row changes one condition against "Free". "LoaderHidden" still expects one close,
// which shows that a loader must be visible, not merely present, to hold the key back.
INSTANTIATE_TEST_SUITE_P(Conditions, DialogBackKeyTest,
                         testing::Values(BackKeyCase{"Free", false, false, 0, true, 1},
                                         BackKeyCase{"NoKey", false, false, 0, false, 0},
                                         BackKeyCase{"InputBlocked", true, false, 0, true, 0},
                                         BackKeyCase{"TutorialMode", false, true, 0, true, 0},
                                         BackKeyCase{"LoaderShown", false, false, 2, true, 0},
                                         BackKeyCase{"LoaderHidden", false, false, 1, true, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(DialogTest, AHiddenDialogDoesNotTakeTheBackKey) {
  DialogRig rig;
  auto* d = SceneObject::Create("Panel")->AddComponent<ProbeDialog>();
  d->Hide();
  rig.BackKey();
  rig.Frames(1);
  EXPECT_EQ(d->closes, 0);
}

struct TwoDialogCase {
  const char* label;
  bool closeTakesBlock;
};

class DialogTwoOpenTest : public testing::TestWithParam<TwoDialogCase> {};

// Both are open; the one drawn last is in front and takes the key, whether its close blocks
// input or not. Hiding it hands the next press to the one behind.
TEST_P(DialogTwoOpenTest, TheDialogInFrontTakesTheKeyAlone) {
  const TwoDialogCase& c = GetParam();
  DialogRig rig;
  auto* a = SceneObject::Create("A")->AddComponent<ProbeDialog>();
  auto* b = SceneObject::Create("B")->AddComponent<ProbeDialog>();
  // Both get the same setting, so whichever dialog took the key would react in the same way. B is
  // created after A and is therefore drawn in front.
  a->closeTakesBlock = b->closeTakesBlock = c.closeTakesBlock;
  rig.BackKey();
  rig.Frames(1);
  EXPECT_EQ(a->closes, 0);
  EXPECT_EQ(b->closes, 1);
  // B's close took a block in this variant. Left in place, it would make A ignore the second
  // press, just as in the "InputBlocked" case.
  if (c.closeTakesBlock) rig.ui->Unblock();
  // The probe's close only counts, so B is still showing and must be hidden by hand before A can
  // be in front.
  b->Hide();
  rig.BackKey();
  rig.Frames(1);
  EXPECT_EQ(a->closes, 1);
  EXPECT_EQ(b->closes, 1);
}

INSTANTIATE_TEST_SUITE_P(Reactions, DialogTwoOpenTest,
                         testing::Values(TwoDialogCase{"AnimatedCloses", true},
                                         TwoDialogCase{"PlainCloses", false}),
                         [](const auto& info) { return std::string(info.param.label); });

// Drawing order decides, not creation order: a panel moved behind its sibling gives up the key,
// and a fade over both never takes it.
TEST(DialogTest, TheBackKeyFollowsTheDrawingOrder) {
  DialogRig rig;
  SceneObject* canvas = SceneObject::Create("Panels");
  auto* front = SceneObject::Create("Front", canvas)->AddComponent<ProbeDialog>();
  auto* behind = SceneObject::Create("Behind", canvas)->AddComponent<ProbeDialog>();
  // Behind was created second and would be in front. Moving it to the first place leaves Front as
  // the last panel drawn below the fade.
  behind->gameObject().SetAsFirstSibling();
  SceneObject::Create("Fade", canvas)->AddComponent<FadeDialog>();
  rig.BackKey();
  rig.Frames(1);
  EXPECT_EQ(front->closes, 1);
  EXPECT_EQ(behind->closes, 0);
}

class ProbeModal : public ModalDialog {};

TEST(DialogTest, WithTwoModalDialogsOpenOneKeyPressClosesOne) {
  DialogRig rig;
  ProbeModal* a = rig.Panel<ProbeModal>("A");
  ProbeModal* b = rig.Panel<ProbeModal>("B");
  rig.Frames(1);
  a->Show();
  b->Show();
  // Opening takes 32 frames, so 40 leave eight to spare. Input has to be free again by then, or
  // the key below would be ignored.
  rig.Frames(40);
  ASSERT_FALSE(rig.ui->Blocked());
  int before = 0;
  // Both events feed one counter, so the sum shows that a single dialog began to close, whichever
  // it was.
  a->BeforeClosedEvent.Add([&] { ++before; });
  b->BeforeClosedEvent.Add([&] { ++before; });
  rig.BackKey();
  rig.Frames(1);
  EXPECT_EQ(before, 1);
  rig.Frames(40);
  // After 40 frames the 16-frame close is over. Unequal visibility means exactly one dialog is
  // left open.
  EXPECT_NE(a->IsVisible(), b->IsVisible());
  EXPECT_FALSE(rig.ui->Blocked());
}

}  // namespace
}  // namespace quill
