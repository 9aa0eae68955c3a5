/*
 * Checks the invite dialog's star row, its way of telling a finished share from a cancelled one,
 * and the hint reward. InviteRig replaces the menu rig's dialog so that a new one starts on a
 * chosen invitation count. Share then plays the whole round trip: the button press, the app's
 * pause, the time away and the resume. The tests read the outcome from the profile, the lit stars,
 * the recorded analytics and the clipboard.
 */
#include "dialogs/invite_dialog.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/config/data_base.hpp"
#include "dialogs/menus_rig.hpp"

namespace quill {
namespace {

using test::MenusRig;

// Gives a visible marker when the parameter is absent, so a failed comparison shows that rather
// than an empty string.
std::string Result(const AnalyticsSink::Params& params) {
  for (const auto& [k, v] : params)
    if (k == "result") return v;
  return "<none>";
}

// An invite rig whose profile held count invitations when the dialog first started.
struct InviteRig : MenusRig {
  // The count can be set only after the base constructor, which initializes the profile. The base
  // is told to leave out the string table, so a test that checks captions has to add one.
  explicit InviteRig(int count = 0) : MenusRig(false) {
    // The dialog has started already; start a second one on the wanted counter.
    Profile::Data().InviteCount = count;
    SceneObject::Destroy(&invite->gameObject());
    Frames(1);
    app.engine.BeginAwakeBatch();
    invite = MenuPanels::BuildInvite(SceneObject::Create("Canvas2"));
    app.engine.EndAwakeBatch();
    Frames(1);
    // The tests count on these two values: the row is full at five stars, and the reward adds five
    // to FreeHint.
    DataBase::MetagameConfig().MaxInvite = 5;
    DataBase::MetagameConfig().HintForInvite = 5;
  }
  // A share that keeps the player away for seconds of real time.
  void Share(float seconds) {
    // Press uses fatal assertions, but these return only from Press itself. If the button is
    // missing, the rest of the share still runs after the failure is recorded.
    Press(*invite, "Holder/Panel/InviteButton");
    Frames(2);
    Send(InputEvent::Kind::Pause);
    // A quarter second is exact in binary, so the steps add up without drift: 5 seconds take 20
    // ticks and 6.5 take 26.
    for (float t = 0; t < seconds; t += 0.25f)
      app.engine.Tick(0.25f);
    Send(InputEvent::Kind::Resume);
  }
};

// The expected row is the invitations plus one, capped at five: 2 gives 3, while 4 and 7 both give
// 5. INT_MAX is included because adding one before capping would overflow.
struct StartCase {
  int invitations;
  int lit;
};

class InviteStartTest : public testing::TestWithParam<StartCase> {};

// The dialog is still hidden at the first check, so the stars must come from its start and not
// from being opened.
TEST_P(InviteStartTest, LightsOneStarMoreThanTheInvitationsOnItsFirstFrame) {
  InviteRig rig(GetParam().invitations);
  EXPECT_FALSE(rig.invite->IsVisible());
  EXPECT_EQ(rig.invite->invitedCounter->LitCount(), GetParam().lit);
  rig.Open(*rig.invite);
  EXPECT_EQ(rig.invite->invitedCounter->LitCount(), GetParam().lit)
      << "opening keeps the row as it is";
}

INSTANTIATE_TEST_SUITE_P(Counters, InviteStartTest,
                         testing::Values(StartCase{0, 1}, StartCase{2, 3}, StartCase{4, 5},
                                         StartCase{7, 5}, StartCase{INT_MAX, 5}));

struct ShareCase {
  const char* label;
  float seconds;
  bool counted;
};

class InviteShareTest : public testing::TestWithParam<ShareCase> {};

// The friend message reaches the clipboard in both cases, and inviteStarted is cleared on return
// in both. Only the longer absence raises the count, lights a second star and sends the event.
TEST_P(InviteShareTest, CountsOnlySharesThatLookCompleted) {
  const ShareCase& c = GetParam();
  InviteRig rig;
  rig.Open(*rig.invite);
  rig.Share(c.seconds);
  EXPECT_EQ(Profile::Data().InviteCount, c.counted ? 1 : 0);
  EXPECT_EQ(rig.invite->invitedCounter->LitCount(), c.counted ? 2 : 1);
  EXPECT_EQ(rig.Events("show_invite_dialogue").size(), c.counted ? 1u : 0u);
  EXPECT_FALSE(rig.invite->inviteStarted);
  EXPECT_EQ(rig.device.clipboard.size(), 1u) << "the friend message went to the sheet";
}

INSTANTIATE_TEST_SUITE_P(Shares, InviteShareTest,
                         testing::Values(ShareCase{"Cancelled", 5.0f, false},
                                         ShareCase{"Completed", 6.5f, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// 600 frames are ten seconds, well beyond the 6.5 that count as completed after a press. Without
// the press the time away must not matter.
TEST(InviteDialogTest, ComingBackWithoutAShareCountsNothing) {
  InviteRig rig;
  rig.Open(*rig.invite);
  rig.Send(InputEvent::Kind::Pause);
  rig.app.Frames(600);
  rig.Send(InputEvent::Kind::Resume);
  EXPECT_EQ(Profile::Data().InviteCount, 0);
}

// The count starts at 0 with one star lit, so four shares light all five. Each share sends one
// event and the closing press a fifth, whose result is "close".
TEST(InviteDialogTest, FourInvitationsGrantTheHintsOnceThenTheButtonCloses) {
  InviteRig rig;
  rig.Open(*rig.invite);
  const int hints = Profile::Data().FreeHint;
  for (int i = 0; i < 4; ++i)
    rig.Share(7);
  EXPECT_EQ(Profile::Data().InviteCount, 4);
  EXPECT_EQ(rig.invite->invitedCounter->LitCount(), 5);
  EXPECT_TRUE(Profile::Data().HasInviteHint);
  EXPECT_EQ(Profile::Data().FreeHint, hints + 5);

  rig.Press(*rig.invite, "Holder/Panel/InviteButton");
  rig.Settle(*rig.invite);
  EXPECT_FALSE(rig.invite->IsVisible());
  EXPECT_EQ(Profile::Data().InviteCount, 4);
  EXPECT_EQ(Profile::Data().FreeHint, hints + 5);
  const auto events = rig.Events("show_invite_dialogue");
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(Result(events.back()), "close");
  EXPECT_EQ(rig.device.clipboard.size(), 4u) << "no share once the counter is full";
}

// Starting from three, one share reaches four, the count that grants the hints in the test above.
// The flag already set in the profile must hold them back while the invitation is still counted.
TEST(InviteDialogTest, TheRewardIsGivenOncePerProfile) {
  InviteRig rig(3);
  Profile::Data().HasInviteHint = true;
  rig.Open(*rig.invite);
  const int hints = Profile::Data().FreeHint;
  rig.Share(7);
  EXPECT_EQ(Profile::Data().InviteCount, 4);
  EXPECT_EQ(Profile::Data().FreeHint, hints);
}

TEST(InviteDialogTest, CaptionReadsOkOnceRewarded) {
  InviteRig rig;
  Localization* strings = nullptr;
  {
    // The batch delays waking until the table is assigned, so Localization does not wake without
    // its strings.
    rig.app.engine.BeginAwakeBatch();
    strings = SceneObject::Create("Strings")->AddComponent<Localization>();
    strings->Strings = test::FullStringTable();
    rig.app.engine.EndAwakeBatch();
  }
  rig.Open(*rig.invite);
  for (int i = 0; i < 4; ++i)
    rig.Share(7);
  EXPECT_EQ(rig.invite->inviteText->text, "Ok/0");
}

}  // namespace
}  // namespace quill
