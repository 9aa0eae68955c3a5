/*
 * Drives a real message box frame by frame over a string table with predictable texts, and checks
 * when it answers, what it shows and what it leaves held. BoxRig builds the box, and its Settle
 * carries an opening or closing animation to its end. A callback given to Show waits through a
 * button handler or the back key and through the close animation, then lands in the rig's answers
 * list. Two tables run one body each, over the ways to answer and over the preset notices. The
 * final fixture measures the box on the play screen at two sizes.
 */
#include "dialogs/message_box_dialog.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/localization/localization.hpp"
#include "dialogs/dialog_panels.hpp"
#include "dialogs/dialog_rig.hpp"
#include "platform/engine/anim/clip_library.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"
#include "scenes/hog_rig.hpp"
#include "support/string_table_fixture.hpp"

namespace quill {
namespace {

using test::DialogRig;

// The message box as the game builds it (panel, art and clips), over the fixture string table
// whose texts are "<row>/<language>".
struct BoxRig : DialogRig {
  // The device is set up before anything is built, and the string table and the box are created in
  // one awake batch, so neither wakes before the other exists. The frame at the end lets the new
  // objects run once before a test touches them.
  BoxRig() {
    Device::Reset();
    Device::SetAssetDirectory(QUILLMERE_ASSET_DIR);
    Device::SetBackend(&device);
    engine.BeginAwakeBatch();
    auto* strings = SceneObject::Create("Strings")->AddComponent<Localization>();
    strings->Strings = test::FullStringTable();
    box = DialogPanels::BuildMessageBox(SceneObject::Create("Canvas2"));
    engine.EndAwakeBatch();
    Frames(1);
  }
  // The device holds a pointer to the backend member below. This body runs before the members are
  // destroyed, so the pointer is dropped while its target still exists.
  ~BoxRig() { Device::Reset(); }

  SimpleAnimationComponent& Driver() { return *box->Anim.Get(); }
  // Frames until the play under way has ended and been told.
  void Settle() {
    // The driver stops one frame before the box hears of it, so the extra frame is what delivers
    // the callback, the hide and the release of the UI block.
    FramesUntilStopped(Driver());
    Frames(1);
  }
  // Each call appends, so the list shows how often the box answered as well as what it said. The
  // lambda keeps a pointer to the rig, which must outlive the box's use of it.
  MessageBoxDialog::Callback Record() {
    return [this](bool answer) { answers.push_back(answer); };
  }
  static std::string Text(const Ref<quill::Text>& t) { return t.Get() ? t->text : "<none>"; }
  // Both overloads read the object's own active flag, not that of its parents, so they tell which
  // parts the box switched on even if a parent is off.
  static bool Shown(const Ref<SceneObject>& o) { return o.Get() && o->activeSelf(); }
  static bool Shown(const Ref<quill::Text>& t) { return t.Get() && t->gameObject().activeSelf(); }

  RecordingDeviceBackend device;
  MessageBoxDialog* box = nullptr;
  std::vector<bool> answers;
};

TEST(MessageBoxDialogTest, StartsHiddenAndRegistered) {
  BoxRig rig;
  EXPECT_EQ(MessageBoxDialog::Instance(), rig.box);
  EXPECT_FALSE(rig.box->IsVisible());
  EXPECT_FALSE(rig.ui->Blocked());
}

// Back travels through the input queue; the other three call the box's handler directly.
enum class Action { Ok, Close, Back, Outside };

// The cancel flag is the last argument of Show: true gives the Yes and No pair, false the single
// OK button.
struct AnswerCase {
  const char* label;
  bool cancel;
  Action action;
  std::optional<bool> answer;  // none: the box stays open
};

class MessageBoxAnswerTest : public testing::TestWithParam<AnswerCase> {};

// The answer arrives once, after the close animation, with the panel already gone.
TEST_P(MessageBoxAnswerTest, AnswersAfterTheCloseAnimation) {
  const AnswerCase& c = GetParam();
  BoxRig rig;
  rig.box->Show("Title", "Go", "Message", rig.Record(), c.cancel);
  // Show takes the UI block at once, and the end of the open animation gives it back. The answer
  // is tried only after that, so that the block seen later belongs to the close.
  EXPECT_TRUE(rig.ui->Blocked());
  rig.Settle();
  ASSERT_FALSE(rig.ui->Blocked());
  switch (c.action) {
    case Action::Ok:
      rig.box->OnOK();
      break;
    case Action::Close:
      rig.box->OnClose();
      break;
    case Action::Back:
      // The key is merely queued here; the next frame hands it to the box.
      rig.BackKey();
      rig.Frames(1);
      break;
    case Action::Outside:
      rig.box->OnFullscreen();
      break;
  }
  // Thirty frames leave time for a late close or a late answer to show itself before the box is
  // declared still open.
  if (!c.answer) {
    rig.Frames(30);
    EXPECT_TRUE(rig.box->IsVisible());
    EXPECT_TRUE(rig.answers.empty());
    EXPECT_FALSE(rig.ui->Blocked());
    return;
  }
  // The close has started in the same call, or in the one frame of the back key, and holds the UI
  // block until its end is told.
  EXPECT_TRUE(rig.ui->Blocked());
  rig.FramesUntilStopped(rig.Driver());
  EXPECT_TRUE(rig.answers.empty()) << "not before the end of the close is told";
  rig.Frames(1);
  EXPECT_EQ(rig.answers, std::vector<bool>{*c.answer});
  EXPECT_FALSE(rig.box->IsVisible());
  EXPECT_FALSE(rig.ui->Blocked());
  EXPECT_FALSE(rig.box->HasPendingCallback());
  // Reusing the box with no callback shows whether the old one was really let go: if it were still
  // held, this OK would raise the count of answers to two.
  rig.box->Show("Again", "", "No callback this time", nullptr, false);
  rig.Settle();
  rig.box->OnOK();
  rig.Settle();
  EXPECT_EQ(rig.answers.size(), 1u) << "a callback is called at most once";
}

// Back answers no in both layouts, even where there is no No button. A press outside the panel
// answers no with Yes and No on show, but leaves a one-button box open, hence the empty answer.
INSTANTIATE_TEST_SUITE_P(
    Answers, MessageBoxAnswerTest,
    testing::Values(AnswerCase{"OkButton", false, Action::Ok, true},
                    AnswerCase{"YesButton", true, Action::Ok, true},
                    AnswerCase{"NoButton", true, Action::Close, false},
                    AnswerCase{"BackKeyOnYesNo", true, Action::Back, false},
                    AnswerCase{"BackKeyOnOneButton", false, Action::Back, false},
                    AnswerCase{"OutsideYesNo", true, Action::Outside, false},
                    AnswerCase{"OutsideOneButton", false, Action::Outside, std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

// The second Show comes while the first is still opening. Its empty title and caption leave
// "First" and "Go on" in place, while the message goes to both message labels, whichever of them
// the layout shows.
TEST(MessageBoxDialogTest, AnEmptyTitleKeepsThePreviousOneAndAnEmptyOkKeepsTheOkButton) {
  BoxRig rig;
  rig.box->Show("First", "Go on", "one", nullptr, false);
  rig.box->Show("", "", "two", nullptr, false);
  EXPECT_EQ(BoxRig::Text(rig.box->Title), "First");
  EXPECT_TRUE(BoxRig::Shown(rig.box->OkButton));
  EXPECT_EQ(BoxRig::Text(rig.box->OkCaption), "Go on");
  EXPECT_EQ(BoxRig::Text(rig.box->Message), "two");
  EXPECT_EQ(BoxRig::Text(rig.box->Message2), "two");
  // One settle must be enough to release the block although two opens were started.
  rig.Settle();
  EXPECT_FALSE(rig.ui->Blocked());
}

// The second Show arrives before the first box has finished opening. The counter stays at zero
// because the old callback is dropped, not answered with no, and the block count must return to
// zero after two opens and one close.
TEST(MessageBoxDialogTest, ANewShowReplacesAnUnansweredCallbackWithoutCallingIt) {
  BoxRig rig;
  int first = 0;
  rig.box->Show(
      "A", "", "a", [&](bool) { ++first; }, true);
  rig.box->Show("B", "", "b", rig.Record(), true);
  rig.Settle();
  rig.box->OnClose();
  rig.Settle();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(rig.answers, std::vector<bool>{false});
  EXPECT_EQ(rig.ui->BlockCount(), 0);
}

TEST(MessageBoxDialogTest, HideClosesWithoutAnsweringAndTellsHided) {
  BoxRig rig;
  int hided = 0;
  rig.box->HidedEvent.Add([&] { ++hided; });
  rig.box->Show("T", "", "m", rig.Record(), true);
  rig.Settle();
  // Hide plays the same kind of blocking close as an answer, but it leaves the callback where it
  // is: it is still pending afterwards and has not been called.
  rig.box->Hide();
  EXPECT_TRUE(rig.ui->Blocked());
  rig.Settle();
  EXPECT_FALSE(rig.box->IsVisible());
  EXPECT_EQ(hided, 1);
  EXPECT_TRUE(rig.answers.empty());
  EXPECT_TRUE(rig.box->HasPendingCallback());
  EXPECT_FALSE(rig.ui->Blocked());
  rig.box->Hide();
  rig.Frames(30);
  EXPECT_EQ(hided, 1) << "a hidden box has nothing to hide";
  EXPECT_FALSE(rig.ui->Blocked());
}

// The static call finds the box through its registered instance. With a null callback, OK still
// has to run the close through to the end.
TEST(MessageBoxDialogTest, NoVideoWithoutACallbackClosesOnOk) {
  BoxRig rig;
  MessageBoxDialog::ShowNoVideo(nullptr);
  rig.Settle();
  rig.box->OnOK();
  rig.Settle();
  EXPECT_FALSE(rig.box->IsVisible());
  EXPECT_FALSE(rig.ui->Blocked());
}

// A second box asked for while the first is still closing: the first answers at once and the
// second stays up.
TEST(MessageBoxDialogTest, AShowDuringACloseAnswersTheOldBoxAndKeepsTheNewOneOpen) {
  BoxRig rig;
  int first = 0;
  // The sum records both the answer and the count: one yes gives 1, one no gives 100, and a second
  // yes would give 2.
  rig.box->Show(
      "A", "", "a", [&](bool yes) { first += yes ? 1 : 100; }, false);
  rig.Settle();
  rig.box->OnOK();
  // Three frames leave the close part of the way through, so the next Show has to interrupt it.
  rig.Frames(3);
  rig.box->Show("B", "", "b", rig.Record(), true);
  // Checked with no frame in between, so the old answer must have come from inside the second
  // Show.
  EXPECT_EQ(first, 1);
  rig.Settle();
  EXPECT_TRUE(rig.box->IsVisible());
  EXPECT_EQ(BoxRig::Text(rig.box->Title), "B");
  EXPECT_EQ(rig.ui->BlockCount(), 0);
  EXPECT_TRUE(rig.answers.empty());
  // The panel is back at full scale, so the interrupted close has left no trace in its size.
  EXPECT_FLOAT_EQ(rig.box->gameObject().FindChild("Holder/Panel")->localScale().x, 1);
}

// The callback runs in the last frame of the first Settle after OK, and Show is called from inside
// it. Box B must survive the rest of that handling: still visible, with its own callback pending.
// The Settle that follows is for B's open animation.
TEST(MessageBoxDialogTest, ACallbackMayOpenTheNextBox) {
  BoxRig rig;
  rig.box->Show(
      "A", "", "a", [&](bool) { rig.box->Show("B", "", "b", rig.Record(), true); }, false);
  rig.Settle();
  rig.box->OnOK();
  rig.Settle();
  EXPECT_TRUE(rig.box->IsVisible());
  EXPECT_EQ(BoxRig::Text(rig.box->Title), "B");
  EXPECT_TRUE(rig.box->HasPendingCallback());
  rig.Settle();
  EXPECT_EQ(rig.ui->BlockCount(), 0);
  rig.box->OnClose();
  rig.Settle();
  EXPECT_EQ(rig.answers, std::vector<bool>{false});
}

// The texts are read in language 0 of the fixture table. The ok text is checked even when the OK
// button is hidden, and update selects the layout with the picture and the second message label.
struct VariantCase {
  const char* label;
  int variant;  // 0 no video, 1 skip video, 2 update, 3 forced update
  const char* title;
  const char* ok;
  const char* message;
  bool cancel;
  bool update;
};

class MessageBoxVariantTest : public testing::TestWithParam<VariantCase> {};

TEST_P(MessageBoxVariantTest, FillsTheBoxFromTheStringTable) {
  const VariantCase& c = GetParam();
  BoxRig rig;
  // The first two notices are static and reach the box through its instance; the update prompts
  // are called on the box itself. All the texts and flags are checked before any frame has passed,
  // so Show alone must set them.
  switch (c.variant) {
    case 0:
      MessageBoxDialog::ShowNoVideo(rig.Record());
      break;
    case 1:
      MessageBoxDialog::ShowSkipVideo(rig.Record());
      break;
    case 2:
      rig.box->ShowUpdate(rig.Record());
      break;
    default:
      rig.box->ShowForceUpdate(rig.Record());
      break;
  }
  MessageBoxDialog* b = rig.box;
  EXPECT_TRUE(b->IsVisible());
  EXPECT_EQ(BoxRig::Text(b->Title), c.title);
  EXPECT_EQ(BoxRig::Text(b->OkCaption), c.ok);
  EXPECT_EQ(BoxRig::Text(c.update ? b->Message2 : b->Message), c.message);
  EXPECT_EQ(b->IsCancel(), c.cancel);
  EXPECT_EQ(BoxRig::Shown(b->OkButton), !c.cancel);
  EXPECT_EQ(BoxRig::Shown(b->YesButton), c.cancel);
  EXPECT_EQ(BoxRig::Shown(b->NoButton), c.cancel);
  EXPECT_EQ(BoxRig::Shown(b->ImageObject), c.update);
  EXPECT_EQ(BoxRig::Shown(b->Message), !c.update);
  EXPECT_EQ(BoxRig::Shown(b->Message2), c.update);
  // The optional update renames both buttons of the pair. In the other variants the pair is hidden
  // but still carries the plain Yes and No captions.
  if (c.variant == 2) {
    EXPECT_EQ(BoxRig::Text(b->YesCaption), "UpdateButton/0");
    EXPECT_EQ(BoxRig::Text(b->NoCaption), "RateLater/0");
  } else {
    EXPECT_EQ(BoxRig::Text(b->YesCaption), "Yes/0");
    EXPECT_EQ(BoxRig::Text(b->NoCaption), "No/0");
  }
  // A forced update has no No button, but the back key still answers no.
  rig.Settle();
  rig.BackKey();
  rig.Frames(1);
  rig.Settle();
  EXPECT_EQ(rig.answers, std::vector<bool>{false});
}

INSTANTIATE_TEST_SUITE_P(
    Variants, MessageBoxVariantTest,
    testing::Values(
        VariantCase{"NoVideo", 0, "ErrorTitle/0", "Ok/0", "VideoNotAvailable/0", false, false},
        VariantCase{"SkipVideo", 1, "ErrorTitle/0", "Ok/0", "VideoNoRewardMessage/0", false, false},
        VariantCase{"Update", 2, "NewVersionTitle/0", "UpdateButton/0", "NewVersionDescription/0",
                    true, true},
        VariantCase{"ForcedUpdate", 3, "NewVersionTitle/0", "UpdateButton/0",
                    "NewVersionDescription/0", false, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(MessageBoxDialogTest, TheLinkVariantOpensItsAddressOnYesOnly) {
  for (const bool yes : {true, false}) {
    BoxRig rig;
    rig.box->Show("Kept", "", "m", nullptr, false);
    // This overload takes no title, so the one from the Show before it must remain. A fresh rig
    // for each round keeps the list of opened addresses empty at the start, and the address itself
    // is read from the string table.
    rig.box->Show(StringName::RateAppMessage, StringName::RateOK, StringName::PrivacyPolicyLink);
    EXPECT_EQ(BoxRig::Text(rig.box->Title), "Kept");
    EXPECT_EQ(BoxRig::Text(rig.box->Message), "RateAppMessage/0");
    EXPECT_EQ(BoxRig::Text(rig.box->OkCaption), "RateOK/0");
    EXPECT_TRUE(rig.box->IsCancel());
    rig.Settle();
    if (yes) {
      rig.box->OnOK();
    } else {
      rig.box->OnClose();
    }
    rig.Settle();
    EXPECT_EQ(rig.device.openedUrls,
              yes ? std::vector<std::string>{"PrivacyPolicyLink/0"} : std::vector<std::string>{});
  }
}

// The plain rig has no message box, so the static call finds no instance. The answer is checked
// without running a frame: the caller gets no inside the call itself, and the log says why.
TEST(MessageBoxDialogTest, WithoutABoxTheNoVideoCallerHearsNoAtOnce) {
  DialogRig rig;
  LogCapture log;
  std::vector<bool> answers;
  MessageBoxDialog::ShowNoVideo([&](bool a) { answers.push_back(a); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(log.ContainsSubstring("ShowNoVideo without a message box"));
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// On the play screen (a 1080-unit canvas) the box takes the share of the screen its 540 x 960
// layout gives it, as the menus do, for the no-video notice and both update prompts.
TEST(MessageBoxOnThePlayScreenTest, FitsTheScreenItOpensOn) {
  struct Screen {
    int w, h;
  };
  struct Variant {
    const char* label;
    std::function<void(MessageBoxDialog&)> show;
    bool cancel;
  };
  const Variant variants[] = {
      {"no video", [](MessageBoxDialog&) { MessageBoxDialog::ShowNoVideo({}); }, false},
      {"update", [](MessageBoxDialog& box) { box.ShowUpdate({}); }, true},
      {"forced update", [](MessageBoxDialog& box) { box.ShowForceUpdate({}); }, false},
  };
  for (Screen screen : {Screen{540, 960}, Screen{1080, 1920}}) {
    test::HogRig rig(screen.w, screen.h);
    MessageBoxDialog* box = MessageBoxDialog::Instance();
    ASSERT_NE(box, nullptr);
    // The 540 x 960 design at the screen's scale.
    const float scale = static_cast<float>(screen.w) / 540;
    for (const Variant& v : variants) {
      SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h) + " " + v.label);
      v.show(*box);
      // Waiting by time lets the open animation finish, since sizes read in the middle of it would
      // be off.
      rig.Seconds(0.5f);
      ASSERT_TRUE(box->IsVisible());
      // The optional update is answered by Yes, the other two by OK, and the check that follows
      // also covers the parents' active state.
      SceneObject* answer = v.cancel ? box->YesButton.Get() : box->OkButton.Get();
      ASSERT_TRUE(answer && answer->activeInHierarchy());
      // The buttons sit on the panel.
      const Rect panel = answer->parent()->GetComponent<RectTransform>()->screenRect();
      EXPECT_NEAR(panel.width, 460 * scale, 1);
      EXPECT_NEAR(panel.height, 430 * scale, 1);
      EXPECT_NEAR(panel.center().x, screen.w * 0.5f, 1);
      const Rect button = answer->GetComponent<RectTransform>()->screenRect();
      // Yes is 190 units wide and OK 240, which makes 380 and 480 pixels at scale 2.
      EXPECT_NEAR(button.width, (v.cancel ? 190 : 240) * scale, 1);
      EXPECT_NEAR(button.height, 72 * scale, 1);
      // The same box serves all three variants on a screen, so it is closed completely before the
      // next one opens.
      box->Hide();
      rig.Seconds(0.5f);
      EXPECT_FALSE(box->IsVisible());
    }
  }
}

}  // namespace
}  // namespace quill
