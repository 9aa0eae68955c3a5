/*
 * Runs the game's menus through opening and closing, then checks what single dialogs add to that.
 * The sweep finds each menu through the dialog directory and closes it by each listed button and
 * by the back key, watching the close events and the input block. The later tests cover leaving
 * the game, rating, the dump of open dialogs, the start screen's fade and the remove-ads button.
 * Nearly all work on a fresh rig that stays alive while they look, and buttons are pressed by
 * their path under the panel.
 */
#include "dialogs/menu_panels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/config/data_base.hpp"
#include "dialogs/black_dialog.hpp"
#include "dialogs/dialog_directory.hpp"
#include "dialogs/dialogs_dump.hpp"
#include "dialogs/menus_rig.hpp"
#include "dialogs/start_dialog.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/ui/button.hpp"

namespace quill {
namespace {

using test::MenusRig;

// A wrong path fails inside the press helper, which returns without clicking, so the dialog then
// also fails its closing checks.
struct SweepCase {
  const char* label;
  DialogKind kind;
  // The buttons that close it, by their paths under the panel.
  std::vector<const char*> closers;
};

class MenusSweepTest : public testing::TestWithParam<SweepCase> {};

// Opens the dialog, closes it with close, and checks the round trip: shown with input free
// once open, hidden with both close events heard once and no input block held.
void RoundTrip(MenusRig& rig, ModalDialog& dialog, const std::function<void()>& close) {
  // Counting, rather than setting a flag, also catches an event raised twice by one close.
  int before = 0, closed = 0;
  const Event<>::Token t1 = dialog.BeforeClosedEvent.Add([&] { ++before; });
  const Event<>::Token t2 = dialog.ClosedEvent.Add([&] { ++closed; });
  dialog.Show();
  EXPECT_TRUE(rig.ui->Blocked()) << "the open holds the block while it moves";
  rig.Settle(dialog);
  EXPECT_TRUE(dialog.IsVisible());
  EXPECT_FALSE(rig.ui->Blocked());
  close();
  rig.Settle(dialog);
  EXPECT_FALSE(dialog.IsVisible());
  EXPECT_EQ(before, 1);
  EXPECT_EQ(closed, 1);
  // The count is checked as well as the state, since a block left over here would keep input
  // locked in the next round.
  EXPECT_EQ(rig.ui->BlockCount(), 0);
  EXPECT_TRUE(rig.receiver->enabled());
  // The handlers refer to this call's local counters, and the same dialog goes through further
  // rounds, so they must be removed before returning.
  dialog.BeforeClosedEvent.Remove(t1);
  dialog.ClosedEvent.Remove(t2);
}

TEST_P(MenusSweepTest, OpensAndClosesByItsButtonsAndTheBackKey) {
  const SweepCase& c = GetParam();
  MenusRig rig;
  // The cast gives null both when nothing is registered and when the entry is not a modal dialog,
  // and the next line stops the test in either case.
  auto* dialog = dynamic_cast<ModalDialog*>(DialogDirectory::Find(c.kind));
  ASSERT_NE(dialog, nullptr) << DialogDirectory::Name(c.kind) << " is registered";
  EXPECT_FALSE(dialog->IsVisible()) << "created hidden";
  // All rounds share one rig, so each opening after the first also shows that the previous close
  // left the dialog usable.
  for (const char* path : c.closers) {
    SCOPED_TRACE(path);
    RoundTrip(rig, *dialog, [&] { MenusRig::Press(*dialog, path); });
  }
  SCOPED_TRACE("back key");
  RoundTrip(rig, *dialog, [&] { rig.BackKey(); });
}

// The exit dialog's yes button is left out because it also sends the app to the background, which
// has its own test below.
INSTANTIATE_TEST_SUITE_P(
    Menus, MenusSweepTest,
    testing::Values(
        SweepCase{
            "Pause", DialogKind::Pause, {"Holder/Panel/CloseButton", "Holder/Panel/ResumeButton"}},
        SweepCase{"Shop", DialogKind::Shop, {"Holder/Panel/CloseButton"}},
        SweepCase{"Invite", DialogKind::Invite, {"Holder/Panel/CloseButton"}},
        SweepCase{"RateUs",
                  DialogKind::RateUs,
                  {"Holder/Panel/CloseButton", "Holder/Panel/NoButton", "Holder/Panel/RateButton"}},
        SweepCase{"Exit", DialogKind::Exit, {"Holder/Panel/NoButton"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(MenusTest, DestroyedMenusLeaveTheDirectory) {
  {
    MenusRig rig;
    EXPECT_EQ(DialogDirectory::Find(DialogKind::Pause), rig.pause);
  }
  // The directory is static and outlives the rig, so an entry left behind would point to a
  // destroyed dialog.
  for (DialogKind kind : {DialogKind::Pause, DialogKind::Shop, DialogKind::Invite,
                          DialogKind::RateUs, DialogKind::Exit})
    EXPECT_EQ(DialogDirectory::Find(kind), nullptr) << DialogDirectory::Name(kind);
}

TEST(ExitDialogTest, LeavingRaisesBothCloseEventsThenBackgroundsTheApp) {
  MenusRig rig;
  rig.Open(*rig.exit);
  std::vector<std::string> heard;
  // Each handler notes how many background requests exist when it runs. Both must read 0 while the
  // total afterwards is 1, which proves the request follows the two events.
  rig.exit->BeforeClosedEvent.Add([&] {
    heard.push_back("before, background " + std::to_string(rig.device.backgroundRequests));
  });
  rig.exit->ClosedEvent.Add([&] {
    heard.push_back("closed, background " + std::to_string(rig.device.backgroundRequests));
  });
  MenusRig::Press(*rig.exit, "Holder/Panel/YesButton");
  EXPECT_EQ(heard, (std::vector<std::string>{"before, background 0", "closed, background 0"}));
  EXPECT_EQ(rig.device.backgroundRequests, 1);
  EXPECT_FALSE(rig.exit->IsVisible()) << "closed at once, without the animation";
  EXPECT_FALSE(rig.ui->Blocked());
  // Half a second of frames gives any late animation or sequence the chance to leave a block
  // behind.
  rig.Frames(30);
  EXPECT_EQ(rig.ui->BlockCount(), 0);
  EXPECT_FALSE(Engine::Current()->QuitRequested()) << "the game is not ended";
}

// The dialog is never opened here, so its labels must be filled in by the time the rig's first
// frame has run.
TEST(ExitDialogTest, LabelsFromTheStringTable) {
  MenusRig rig;
  EXPECT_EQ(rig.exit->MessageText->text, "ExitDialogueDescription/0");
  EXPECT_EQ(rig.exit->YesText->text, "Yes/0");
  EXPECT_EQ(rig.exit->NoText->text, "No/0");
}

struct RateCase {
  const char* label;
  bool rate;  // else the back key
  const char* result;
};

class RateUsTest : public testing::TestWithParam<RateCase> {};

TEST_P(RateUsTest, ReportsTheAnswerAndRatingOpensTheStorePage) {
  const RateCase& c = GetParam();
  MenusRig rig;
  rig.Open(*rig.rate);
  if (c.rate) {
    MenusRig::Press(*rig.rate, "Holder/Panel/RateButton");
  } else {
    rig.BackKey();
  }
  rig.Settle(*rig.rate);
  const auto events = rig.Events("show_rate_dialogue");
  ASSERT_EQ(events.size(), 1u);
  const std::pair<std::string, std::string> result{"result", c.result};
  // The pair is searched for among the parameters, so the event may carry others in any order.
  EXPECT_NE(std::find(events[0].begin(), events[0].end(), result), events[0].end());
  EXPECT_EQ(Profile::Data().Rated, c.rate);
  if (c.rate) {
    ASSERT_EQ(rig.device.openedUrls.size(), 1u);
    // Joining with "?id=" holds only while the configured store page has no query of its own.
    EXPECT_EQ(rig.device.openedUrls[0],
              MenuLinks::Current().StorePage + "?id=" + Device::identifier());
  } else {
    EXPECT_TRUE(rig.device.openedUrls.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, RateUsTest,
                         testing::Values(RateCase{"Rate", true, "rate"},
                                         RateCase{"BackKey", false, "close"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(DialogsDumpTest, ListsOpenDialogsWithTheirVisibleButtonsOnScreen) {
  MenusRig rig;
  EXPECT_TRUE(DialogsDump::Build().empty()) << "nothing open";
  // Set before opening so that the free hint is still counting down and its button stays hidden,
  // as the last check expects.
  Profile::Data().NextFreeHintTimer = 100;
  rig.Open(*rig.shop);
  const nlohmann::json dump = DialogsDump::Build();
  ASSERT_EQ(dump.size(), 1u);
  EXPECT_EQ(dump[0]["name"], "ShopDialog");
  EXPECT_EQ(dump[0]["kind"], "ShopDialog");
  EXPECT_EQ(dump[0]["state"], "open");
  std::vector<std::string> names;
  // Every listed button must lie strictly inside the screen, so its position can be used to tap
  // it.
  for (const auto& b : dump[0]["buttons"]) {
    names.push_back(b["path"]);
    EXPECT_GT(b["x"].get<float>(), 0.0f) << b.dump();
    EXPECT_LT(b["x"].get<float>(), float(Device::screenWidth())) << b.dump();
    EXPECT_GT(b["y"].get<float>(), 0.0f) << b.dump();
    EXPECT_LT(b["y"].get<float>(), float(Device::screenHeight())) << b.dump();
  }
  const auto has = [&](const std::string& path) {
    return std::find(names.begin(), names.end(), path) != names.end();
  };
  EXPECT_TRUE(has("Holder/Panel/CloseButton"));
  EXPECT_TRUE(has("Holder/Panel/Pack1/hint_pack_1/BuyButton"));
  EXPECT_FALSE(has("Holder/Panel/Pack2/hint_pack_3/BuyButton")) << "hidden offers are left out";
  EXPECT_FALSE(has("Holder/Panel/FreeOffers/FreeHint/FreeHintButton")) << "the countdown runs";
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

TEST(StartDialogTest, ShowsOnItsFirstFrameClearsTheFadeAndLeavesForGoodOnPlay) {
  MenusRig rig;
  rig.app.engine.BeginAwakeBatch();
  SceneObject* canvas = SceneObject::Create("StartCanvas");
  canvas->AddComponent<RectTransform>();
  StartDialog* start = MenuPanels::BuildStart(canvas);
  BlackDialog* black = DialogPanels::BuildBlackDialog(canvas);
  rig.app.engine.EndAwakeBatch();
  // Nothing calls Show: the start dialog has to appear by itself on its first frame.
  rig.Frames(1);
  EXPECT_EQ(StartDialog::Instance(), start);
  EXPECT_TRUE(start->IsVisible());
  EXPECT_TRUE(rig.ui->Blocked()) << "the fade holds the input";
  // One second of frames, enough for the fade to finish and give its input block back.
  rig.Frames(60);
  EXPECT_FALSE(black->IsVisible()) << "the black panel is gone once the fade has cleared";
  EXPECT_FALSE(rig.ui->Blocked());

  // Capturing starts before the press, because the warning can come at any point while the dialog
  // leaves.
  LogCapture log;
  MenusRig::Press(*start, "Holder/Content/Panel/PlayButton");
  EXPECT_FALSE(start->Button->activeSelf());
  rig.Frames(60);
  EXPECT_FALSE(start->IsVisible());
  // This rig has no play session, so pressing play ends in a warning, yet the dialog must still
  // close and free the input.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "StartDialog: no play session to start"));
  EXPECT_EQ(rig.ui->BlockCount(), 0);
}

TEST(UIRemoveAdsButtonTest, ShowsThePriceThenTurnsOffOnceAdsAreRemoved) {
  MenusRig rig;
  ProductConfig* product = DataBase::MetagameConfig().GetProductConfig("remove_ads");
  ASSERT_NE(product, nullptr);
  // The configuration may already hold a price, so it is cleared to act out a store that has not
  // answered.
  product->LocalizedPrice.clear();
  rig.Open(*rig.pause);
  Text* price = rig.pause->PriceRemove.Get();
  EXPECT_EQ(price->text, "") << "no price from the store yet";
  product->LocalizedPrice = "$2.99";
  // The test sends no signal after changing the price, so the button must notice it within one
  // frame; the removal of ads below works the same way.
  rig.Frames(1);
  EXPECT_EQ(price->text, "$2.99");
  auto* button = rig.pause->RemoveAdsButton->GetComponent<Button>();
  EXPECT_TRUE(button->interactable);
  Profile::RemoveAds();
  rig.Frames(1);
  // The label is switched off, not destroyed, so the pointer taken earlier can still be used.
  EXPECT_FALSE(price->gameObject().activeSelf());
  EXPECT_FALSE(button->interactable);
}

}  // namespace
}  // namespace quill
