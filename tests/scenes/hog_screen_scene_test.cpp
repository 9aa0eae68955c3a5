#include "scenes/hog_screen_scene.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/input/ui_manager.hpp"
#include "dialogs/dialog_directory.hpp"
#include "dialogs/message_box_dialog.hpp"
#include "dialogs/modal_dialog.hpp"
#include "differences/hog_group.hpp"
#include "differences/location_api.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/state_dump.hpp"
#include "platform/engine/time.hpp"
#include "scenes/hog_rig.hpp"
#include "session/stacked_layout.hpp"

namespace quill {
namespace {

using test::HogRig;

// Stands in for a dialog of the game screen: counts its shows and closes by the protocol.
class ProbeDialog : public ModalDialog {
 public:
  void Show() override {
    ++shows;
    shownAt = Time::time();
    ModalDialog::Show();
  }
  int shows = 0;
  float shownAt = -1;
};

ProbeDialog* Probe(HogRig& rig, DialogKind kind) {
  SceneObject* canvas = LocationAPI::Instance()->CanvasRect->owner();
  auto* probe =
      SceneObject::Create(DialogDirectory::Name(kind), canvas)->AddComponent<ProbeDialog>();
  DialogDirectory::Register(kind, probe);
  rig.Frames(1);  // it hides itself before its first frame
  return probe;
}

Vector2 First(const GameDifferencesDialog::DifferenceTarget& t) {
  EXPECT_TRUE(t.first.has_value()) << t.name;
  return t.first.value_or(Vector2{});
}

TEST(StackedLayoutTest, TheWorkedExampleOfA1080By1920Screen) {
  StackedLayout::Input in;
  in.screenWidth = 1080;
  in.screenHeight = 1920;
  in.dialogWidth = 1080;
  in.controllerWidth = 1000;
  in.controllerHeight = 800;
  in.topPanelHeight = 200;
  in.bottomPanelHeight = 150;
  in.bannerHeight = 160;
  const StackedLayout l = StackedLayout::Compute(in);
  EXPECT_FLOAT_EQ(l.k, 1);
  EXPECT_FLOAT_EQ(l.s, 0.88125f);
  EXPECT_FLOAT_EQ(l.rectCam.x, 881.25f);
  EXPECT_FLOAT_EQ(l.rectCam.y, 705);
  // The pictures meet 80 pixels above the middle, the panels against their outer edges.
  EXPECT_FLOAT_EQ(l.controllerY - l.m, 80);
  EXPECT_FLOAT_EQ(l.controller2Y + l.m, 80);
  EXPECT_FLOAT_EQ(l.topPanelY, 80 + 705);
  EXPECT_FLOAT_EQ(l.bottomPanelY, 80 - 705);
  EXPECT_FLOAT_EQ(l.viewport.y, 0.5f + 80.0f / 1920);
  EXPECT_FLOAT_EQ(l.viewport2.y + l.viewport2.height, 0.5f + 80.0f / 1920);
  EXPECT_FLOAT_EQ(l.viewport.width, 881.25f / 1080);
  EXPECT_FLOAT_EQ(l.viewport.x, (1 - 881.25f / 1080) / 2);
}

// On each screen the controllers lie exactly over their cameras' views, the panels against the
// pictures, and a 16:9 or taller screen shows the pictures across its whole width.
TEST(HogScreenSceneTest, PicturesAndPanelsFitEachScreen) {
  struct Size {
    int w, h;
  };
  for (Size size : {Size{540, 960}, Size{1080, 1920}, Size{1080, 2400}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    HogRig rig(size.w, size.h);
    GameDifferencesDialog* screen = rig.screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->IsPlay());
    const LocationAPI* hub = LocationAPI::Instance();
    const Rect view1 = hub->CameraWorld->pixelRect();
    const Rect view2 = hub->CameraWorld2->pixelRect();
    const Rect area1 = screen->Controller->RT->screenRect();
    const Rect area2 = screen->Controller2->RT->screenRect();
    for (auto [view, area] : {std::pair{view1, area1}, std::pair{view2, area2}}) {
      EXPECT_NEAR(view.x, area.x, 0.5f);
      EXPECT_NEAR(view.y, area.y, 0.5f);
      EXPECT_NEAR(view.width, area.width, 0.5f);
      EXPECT_NEAR(view.height, area.height, 0.5f);
      EXPECT_NEAR(view.width, static_cast<float>(size.w), 0.5f);
      EXPECT_NEAR(view.width / view.height, 1.6f, 1e-3);
    }
    const float banner = screen->BannerSize();
    EXPECT_NEAR(view1.y, size.h * 0.5f + banner * 0.5f, 0.5f);
    EXPECT_NEAR(view2.yMax(), view1.y, 0.5f);
    const Rect top = screen->TopPanel->screenRect();
    const Rect bottom = screen->BottomPanel->screenRect();
    EXPECT_NEAR(top.y, view1.yMax(), 0.5f);
    EXPECT_NEAR(bottom.yMax(), view2.y, 0.5f);
    EXPECT_NEAR(top.yMax(), static_cast<float>(size.h), 0.5f) << "the top bar reaches the top";
    EXPECT_NEAR(bottom.y, banner, 0.5f) << "the bottom bar sits on the banner";
  }
}

TEST(HogScreenSceneTest, FiveFindsLightFiveStarsPlayItemSoundsAndBlockInputForTwoSeconds) {
  HogRig rig;
  GameDifferencesDialog* screen = rig.screen();
  ProbeDialog* result = Probe(rig, DialogKind::Result);
  ASSERT_EQ(screen->RemainingCount(), 5);
  RemainingStars* stars = screen->remainingStars.Get();
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->LitCount(), 0);
  for (int found = 1; found <= 5; ++found) {
    SCOPED_TRACE(found);
    const auto targets = screen->RemainingTargets();
    ASSERT_EQ(static_cast<int>(targets.size()), 6 - found);
    rig.Tap(First(targets.front()));
    EXPECT_EQ(screen->RemainingCount(), 5 - found);
    EXPECT_EQ(stars->LitCount(), found);
    std::vector<int> sounds(5, 0);
    for (int i = 0; i < found; ++i)
      sounds[i] = 1;
    EXPECT_EQ(rig.ItemSounds(), sounds) << "find n plays item sound n - 1";
  }
  const float won = Time::time();
  EXPECT_EQ(screen->State(), GameDialog::StateName::Win);
  ASSERT_NE(UIManager::Instance(), nullptr);
  EXPECT_TRUE(UIManager::Instance()->Blocked());
  EXPECT_FALSE(screen->Controller->Enabled() && !UIManager::Instance()->Blocked());
  rig.Seconds(1.9f);
  EXPECT_EQ(result->shows, 0);
  EXPECT_TRUE(UIManager::Instance()->Blocked());
  rig.Seconds(0.2f);
  EXPECT_EQ(result->shows, 1);
  EXPECT_NEAR(result->shownAt - won, 2.0f, 1.5f / 60);
  EXPECT_EQ(rig.audio.PlayCount("hog_end"), 1);
}

TEST(HogScreenSceneTest, AFindInTheLowerPictureMarksBothAndCountsOnce) {
  HogRig rig;
  GameDifferencesDialog* screen = rig.screen();
  const auto targets = screen->RemainingTargets();
  ASSERT_FALSE(targets.empty());
  const auto& t = targets.front();
  ASSERT_TRUE(t.second.has_value());
  EXPECT_LT(t.second->y, LocationAPI::Instance()->CameraWorld->pixelRect().y);
  rig.Tap(*t.second);
  EXPECT_EQ(screen->RemainingCount(), 4);
  EXPECT_EQ(screen->remainingStars->LitCount(), 1);
  EXPECT_EQ(rig.ItemSounds(), (std::vector<int>{1, 0, 0, 0, 0}));
  for (HogWorld* world : {rig.level()->World, rig.level()->World2}) {
    SCOPED_TRACE(world->gameObject().name());
    EXPECT_FALSE(world->GetItem(t.name)->EnableCollision());
    EXPECT_EQ(world->indexFound, 1) << "one found mark";
  }
  EXPECT_EQ(screen->RemainingTargets().size(), 4u);
}

TEST(HogScreenSceneTest, AfterTimeUpTapsReachNoListenerUntilExtraTime) {
  HogRig rig;
  GameDifferencesDialog* screen = rig.screen();
  Probe(rig, DialogKind::Loose);
  const auto targets = screen->RemainingTargets();
  ASSERT_FALSE(targets.empty());
  const Vector2 difference = First(targets.front());
  const Vector2 nothing{5, LocationAPI::Instance()->CameraWorld->pixelRect().y + 5};
  screen->AddTime(0.1f);
  rig.Seconds(0.2f);
  ASSERT_EQ(screen->State(), GameDialog::StateName::Loose);
  rig.Tap(difference);
  rig.Tap(nothing);
  EXPECT_EQ(screen->RemainingCount(), 5);
  EXPECT_TRUE(rig.level()->World->GetItem(targets.front().name)->EnableCollision());
  EXPECT_TRUE(screen->Misses().empty());

  LocationAPI::Instance()->AddExtraTimeAndContinueGame();
  rig.Tap(difference);
  EXPECT_EQ(screen->RemainingCount(), 4);
}

TEST(HogScreenSceneTest, BackgroundOpensThePauseDialogUnlessSharing) {
  HogRig rig;
  GameDifferencesDialog* screen = rig.screen();
  ProbeDialog* pause = Probe(rig, DialogKind::Pause);
  screen->isPausedOnShare = true;
  rig.app.engine.QueueInput({InputEvent::Kind::Pause, 0, {}});
  rig.Frames(1);
  rig.app.engine.QueueInput({InputEvent::Kind::Resume, 0, {}});
  rig.Frames(1);
  EXPECT_EQ(pause->shows, 0);
  EXPECT_FALSE(screen->isPausedOnShare);
  EXPECT_FALSE(screen->IsPaused());

  rig.app.engine.QueueInput({InputEvent::Kind::Pause, 0, {}});
  rig.Frames(1);
  EXPECT_EQ(pause->shows, 1);
  EXPECT_TRUE(screen->IsPaused());
  const float timer = screen->Timer();
  rig.Seconds(1);
  EXPECT_FLOAT_EQ(screen->Timer(), timer);
  pause->OnResume();
  rig.Seconds(1);
  EXPECT_FALSE(screen->IsPaused());
  EXPECT_LT(screen->Timer(), timer);
}

TEST(HogScreenSceneTest, InviteShowsProgressUntilTheLastInvitationThenShare) {
  struct Case {
    int invited;
    bool invite;
    const char* text;
  };
  HogRig rig;
  GameDifferencesDialog* screen = rig.screen();
  DataBase::MetagameConfig().MaxInvite = 5;
  for (Case c : {Case{0, true, "1/5"}, Case{3, true, "4/5"}, Case{4, false, "5/5"}}) {
    SCOPED_TRACE(c.invited);
    Profile::Data().InviteCount = c.invited;
    screen->UpdateInvite();
    EXPECT_EQ(screen->inviteButton->activeSelf(), c.invite);
    EXPECT_EQ(screen->shareButton->activeSelf(), !c.invite);
    EXPECT_EQ(screen->inviteText->text, c.text);
  }
}

// A version below the configured stable one forces the update prompt, below the last content
// one offers it; a run shows one at most, and play waits for the answer.
TEST(HogScreenSceneTest, UpdatePromptsByVersion) {
  struct Case {
    const char* stable;
    const char* lastContent;
    bool shown;
    bool optional;
  };
  const Case cases[] = {{"", "", false, false},           {"1.2.4", "", true, false},
                        {"", "1.3.0", true, true},        {"1.2.4", "1.3.0", true, false},
                        {"1.2.3", "1.2.3", false, false}, {"one", "x.y.z", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stable) + " / " + c.lastContent);
    RecordingDeviceBackend device;
    HogRig rig(1080, 1920, 3, 0, [&] {
      Device::SetBackend(&device);
      Device::SetVersion("1.2.3");
      DataBase::MetagameConfig().StableVersionGooglePlay_ = c.stable;
      DataBase::MetagameConfig().LastContentVersionGooglePlay_ = c.lastContent;
    });
    rig.Seconds(0.5f);
    MessageBoxDialog* box = MessageBoxDialog::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->IsVisible(), c.shown);
    EXPECT_EQ(rig.screen()->IsPaused(), c.shown);
    EXPECT_EQ(GameAPI::Instance()->NeedShowUpdateDLG, !c.shown);
    if (c.shown) {
      EXPECT_EQ(box->IsCancel(), c.optional);
      box->OnOK();
      rig.Seconds(1);
      EXPECT_FALSE(rig.screen()->IsPaused());
      ASSERT_EQ(device.openedUrls.size(), 1u);
      EXPECT_NE(device.openedUrls[0].find(Device::identifier()), std::string::npos);
    }
    Device::SetBackend(nullptr);
  }
}

// The dump's positions are all a player needs: tapping them one by one wins the level.
TEST(HogScreenSceneTest, TappingTheDumpedPositionsWinsTheLevel) {
  HogRig rig(540, 960);
  Probe(rig, DialogKind::Result);
  nlohmann::json play = StateDump::Build().at("play");
  EXPECT_EQ(play.at("state"), "Play");
  EXPECT_EQ(play.at("locationId"), GameOptions::LocationSceneName());
  const int total = play.at("remainingCount").get<int>();
  ASSERT_GT(total, 0);
  for (int i = 0; i < total; ++i) {
    const nlohmann::json& remaining = play.at("remaining");
    ASSERT_EQ(static_cast<int>(remaining.size()), total - i);
    // Alternate the pictures, as a player would.
    const nlohmann::json& at = remaining.at(0).at(i % 2 ? "second" : "first");
    ASSERT_FALSE(at.is_null()) << remaining.at(0).at("name");
    rig.Tap({at.at("x").get<float>(), at.at("y").get<float>()});
    play = StateDump::Build().at("play");
    EXPECT_EQ(play.at("misses"), 0);
  }
  EXPECT_EQ(play.at("state"), "Win");
  EXPECT_TRUE(play.at("remaining").empty());
  rig.Seconds(2.1f);
  play = StateDump::Build().at("play");
  EXPECT_EQ(play.at("dialogs"), nlohmann::json::array({"ResultDialog"}));
}

}  // namespace
}  // namespace quill
