/*
 * Checks the time-up dialog's two ways out: restarting the level, and watching a rewarded ad for
 * extra time. The Rig joins a fake ad network, an ads manager, a location hub and a message box to
 * the result rig, then opens a settled panel. OnClose stands for the restart button and OnUse for
 * the extra-time button. Their effects are read from the recorded events, the session, the lose
 * series and the number of cleanup loads. A restart takes effect some frames later, so tests tick
 * frames before they expect the load.
 */
#include "dialogs/loose_dialog.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/level/game_options.hpp"
#include "dialogs/dialog_directory.hpp"
#include "dialogs/dialog_panels.hpp"
#include "dialogs/message_box_dialog.hpp"
#include "dialogs/result_panels.hpp"
#include "dialogs/result_rig.hpp"
#include "differences/location_api.hpp"
#include "differences/loose_dialog_handle.hpp"
#include "monetisation/ads_manager.hpp"
#include "platform/outside/ads_service.hpp"
#include "scenes/location_templates.hpp"
#include "support/fake_ads.hpp"

namespace quill {
namespace {

struct Rig : test::ResultRig {
  Rig() : ResultRig(12) {
    auto& config = DataBase::MetagameConfig();
    // The tests rely on two of these numbers: the 60 seconds reappear as the time added after an
    // ad, and the third lost level in a row makes an interstitial due.
    config.AddExtraTime = 60;
    config.DurationBetweenAds = 60;
    config.LosesForAds = 3;
    app.engine.BeginAwakeBatch();
    // The ads manager lives through the restarts' scene loads, as the start-up scene's does;
    // the hub goes with the level.
    SceneObject* managers = SceneObject::Create("Managers");
    app.engine.DontDestroyOnLoad(managers);
    ads = managers->AddComponent<AdsManager>();
    hub = AttachLocationHub(*SceneObject::Create("Hub"), nullptr, nullptr);
    app.engine.EndAwakeBatch();
    // The network has to be in place before rewarded ads are initialized, since that call works on
    // the manager's service.
    ads->service = &network;
    ads->InitializeRewardedAds();
    box = Build([](SceneObject* canvas) { return DialogPanels::BuildMessageBox(canvas); });
    Profile::Data().Level = 4;
    GameOptions::SetupLevel(4);
    Open();
  }
  // The manager lets go of the network before the network goes.
  ~Rig() { app.engine.Shutdown(); }

  // A fresh time-up panel, as a reloaded level has, shown and settled.
  void Open() {
    // On the constructor's first call there is no panel to replace. Later calls must stop the old
    // panel's pending restart, or its load could still arrive during the next round.
    if (dialog) {
      // The reload it asked for stands for the one that would have replaced this panel.
      dialog->StopAllSequences();
      SceneObject::Destroy(&dialog->gameObject());
    }
    dialog = Build([](SceneObject* canvas) { return ResultPanels::BuildLooseDialog(canvas); });
    dialog->Show();
    Settle(*dialog->Anim.Get());
    // Drops whatever was recorded while opening, so that events[0] in a test is the first result
    // of its own action.
    events.clear();
  }

  // This member is destroyed before the base class and its engine. That is why the destructor
  // shuts the engine down first, while the network still exists.
  FakeAds network;
  AdsManager* ads = nullptr;
  LocationAPI* hub = nullptr;
  MessageBoxDialog* box = nullptr;
  LooseDialog* dialog = nullptr;
};

// The same object must be reachable by three routes, and all three must be empty once it is
// destroyed. The frame after Destroy gives the removal time to take effect.
TEST(LooseDialogTest, RegistersWhereTheHubAndThePlayScreenFindIt) {
  Rig rig;
  EXPECT_EQ(LooseDialog::Instance(), rig.dialog);
  EXPECT_EQ(LooseDialogHandle::Instance(), rig.dialog);
  EXPECT_EQ(DialogDirectory::Find(DialogKind::Loose), rig.dialog);
  SceneObject::Destroy(&rig.dialog->gameObject());
  rig.Frames(1);
  EXPECT_EQ(LooseDialog::Instance(), nullptr);
  EXPECT_EQ(LooseDialogHandle::Instance(), nullptr);
  EXPECT_EQ(DialogDirectory::Find(DialogKind::Loose), nullptr);
}

// The fraction is cut off and not rounded, so 45.9 reads "+45 s".
TEST(LooseDialogTest, ExtraTimeCaptionTakesWholeSeconds) {
  struct Case {
    float extra;
    const char* caption;
  };
  for (const Case c : {Case{60.0f, "+60 s"}, Case{45.9f, "+45 s"}, Case{90.5f, "+90 s"}}) {
    Rig rig;
    DataBase::MetagameConfig().AddExtraTime = c.extra;
    // The rig already opened the panel with 60 seconds configured. Showing it again makes the
    // caption pick up the new value.
    rig.dialog->Show();
    EXPECT_EQ(rig.dialog->ButtonCaption->text, c.caption) << c.extra;
    EXPECT_EQ(rig.dialog->Title->text, "TimeIsUp/0");
    EXPECT_EQ(rig.dialog->RestartLevel->text, "RestartLevel/0");
    EXPECT_EQ(rig.device.sleepTimeout, LooseDialog::IdleSleepSeconds);
  }
}

// Each pass closes a fresh panel while the ads manager and its series carry over. The series goes
// 1, 2, 3 against a limit of 3, so only the last pass raises the flag.
TEST(LooseDialogTest, ThirdRestartInARowMakesAnInterstitialDue) {
  Rig rig;
  std::vector<bool> due;
  for (int restart = 0; restart < 3; ++restart) {
    rig.dialog->OnClose();
    due.push_back(GameOptions::NeedShowAds);
    EXPECT_EQ(rig.EventNames(), (std::vector<std::string>{"time_is_up", "level_started"}));
    EXPECT_EQ(test::ResultRig::Param(rig.events[0], "result"), "restart");
    // The profile holds level 4 and the event reports 5, so levels are reported counting from one.
    EXPECT_EQ(test::ResultRig::Param(rig.events[1], "lvl"), "5");
    rig.Open();
  }
  EXPECT_EQ(due, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(rig.ads->LoseSeries, 3);
}

// The second call must change nothing: one load, one lost level and one pair of events. No load
// may happen inside OnClose itself.
TEST(LooseDialogTest, RestartReloadsTheLevelOneFrameLaterAndOnlyOnce) {
  Rig rig;
  rig.dialog->OnClose();
  rig.dialog->OnClose();
  EXPECT_EQ(rig.cleanupLoads, 0);
  rig.Frames(3);
  EXPECT_EQ(rig.cleanupLoads, 1);
  EXPECT_EQ(CleanupLoader::RequestedScene(), "Hog");
  EXPECT_TRUE(CleanupLoader::ShowAds());
  EXPECT_EQ(rig.ads->LoseSeries, 1);
  EXPECT_EQ(rig.EventNames(), (std::vector<std::string>{"time_is_up", "level_started"}));
}

// The series starts at 2, where one more counted loss would reach the limit of 3. Running with the
// flag both set and unset shows that the back key neither raises nor clears it.
TEST(LooseDialogTest, BackKeyRestartsWithoutCountingALostLevel) {
  for (const bool flag : {true, false}) {
    Rig rig;
    rig.ads->LoseSeries = 2;
    GameOptions::NeedShowAds = flag;
    rig.BackKeyAndFrame();
    EXPECT_EQ(rig.ads->LoseSeries, 2);
    EXPECT_EQ(GameOptions::NeedShowAds, flag);
    ASSERT_FALSE(rig.events.empty());
    EXPECT_EQ(rig.events[0].first, "time_is_up");
    EXPECT_EQ(test::ResultRig::Param(rig.events[0], "result"), "restart");
    rig.Frames(3);
    EXPECT_EQ(rig.cleanupLoads, 1);
  }
}

// With no ad ready, the press only brings up the message box. The dialog stays open behind it, and
// neither an event nor a reload follows.
TEST(LooseDialogTest, ExtraTimeWithoutAReadyAdShowsTheNoVideoBoxAndSendsNothing) {
  Rig rig;
  rig.network.rewardedReady = false;
  rig.dialog->OnUse();
  EXPECT_TRUE(rig.events.empty());
  EXPECT_TRUE(rig.box->IsVisible());
  EXPECT_EQ(rig.box->Message->text, "VideoNotAvailable/0");
  EXPECT_TRUE(rig.dialog->IsVisible());
  EXPECT_TRUE(rig.network.shown.empty());
  rig.Frames(3);
  EXPECT_EQ(rig.cleanupLoads, 0);
}

// The event is sent when the ad is shown, before its outcome is known. Closing early therefore
// leaves "get_extra_time" recorded although no time was added.
TEST(LooseDialogTest, AdClosedEarlyGrantsNothingAndTheDialogStays) {
  Rig rig;
  rig.network.rewardedReady = true;
  rig.dialog->OnUse();
  ASSERT_EQ(rig.network.shown.size(), 1u);
  ASSERT_FALSE(rig.events.empty());
  EXPECT_EQ(rig.events[0].first, "time_is_up");
  EXPECT_EQ(test::ResultRig::Param(rig.events[0], "result"), "get_extra_time");
  rig.network.CloseRewarded(false);
  rig.Frames(1);
  EXPECT_TRUE(rig.session->addedTimes.empty());
  EXPECT_EQ(rig.session->continued, 0);
  EXPECT_TRUE(rig.dialog->IsVisible());
  EXPECT_EQ(rig.dialog->LastAction(), LooseDialog::CloseActionName::ContinueGame);

  // Trying again and watching to the end: the countdown becomes the extra time and the panel
  // goes at once, with no input block left behind.
  rig.dialog->OnUse();
  rig.network.CloseRewarded(true);
  // A single entry of 60 shows that the cancelled attempt added nothing. No frame is ticked after
  // the ad closes, so the grant and the hiding must both happen within that call.
  EXPECT_EQ(rig.session->addedTimes, std::vector<float>{60.0f});
  EXPECT_EQ(rig.session->continued, 1);
  EXPECT_FALSE(rig.dialog->IsVisible());
  EXPECT_FALSE(rig.ui->Blocked());
  EXPECT_EQ(rig.cleanupLoads, 0);
}

}  // namespace
}  // namespace quill
