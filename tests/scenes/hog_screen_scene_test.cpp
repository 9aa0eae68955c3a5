/*
 * Plays the game screen the way the running app does and checks what a player would see or touch.
 * Nearly every test builds a HogRig, which loads the scenes and runs frames until play starts,
 * then acts through queued input or the dialog's own methods, runs more frames and reads the
 * result back from the scene singletons. Input and layout take effect only as frames run, so an
 * expectation must follow enough of them. Shared helpers register a counting dialog, compare
 * rectangles and check the whole layout at a given size. One test needs no scene and checks the
 * layout arithmetic alone.
 */
#include "scenes/hog_screen_scene.hpp"

#include <gtest/gtest.h>

#include <climits>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/input/ui_manager.hpp"
#include "dialogs/dialog_directory.hpp"
#include "dialogs/message_box_dialog.hpp"
#include "dialogs/modal_dialog.hpp"
#include "differences/hog_group.hpp"
#include "differences/location_api.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/input.hpp"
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
  // Records the show before handing on to the base class, so the count and the time are already
  // set while the base does its own work.
  void Show() override {
    ++shows;
    shownAt = Time::time();
    ModalDialog::Show();
  }
  int shows = 0;
  // Game time of the latest show, overwritten by a later one; -1 until the first.
  float shownAt = -1;
};

// Registers a counting dialog under the given kind, on the same canvas as the game screen. The rig
// must exist first, because the canvas comes from the LocationAPI of the loaded scene, and the
// pointer is of use only while that rig lives. Calling this costs one frame of game time.
ProbeDialog* Probe(HogRig& rig, DialogKind kind) {
  SceneObject* canvas = LocationAPI::Instance()->CanvasRect->owner();
  auto* probe =
      SceneObject::Create(DialogDirectory::Name(kind), canvas)->AddComponent<ProbeDialog>();
  DialogDirectory::Register(kind, probe);
  rig.Frames(1);  // it hides itself before its first frame
  return probe;
}

// Gives the target's point in the first picture. A missing point is reported as a failure with the
// target's name, and the origin is returned so the test carries on without reading an empty
// optional. ASSERT_TRUE would not compile here, since it returns without a value.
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
  // The height left after the bars and the banner is 1920 - 200 - 150 - 160 = 1410, so 705 for
  // each of the two pictures. The controller is 800 high, hence 705 / 800 = 0.88125, and its width
  // follows as 1000 * 0.88125 = 881.25.
  EXPECT_FLOAT_EQ(l.s, 0.88125f);
  EXPECT_FLOAT_EQ(l.rectCam.x, 881.25f);
  EXPECT_FLOAT_EQ(l.rectCam.y, 705);
  // The pictures meet 80 pixels above the middle, the panels against their outer edges.
  EXPECT_FLOAT_EQ(l.controllerY - l.m, 80);
  // The 80 is half the banner's 160: the space above the banner is centred that much higher than
  // the screen. One picture's lower edge and the other's upper edge must both land on that line.
  EXPECT_FLOAT_EQ(l.controller2Y + l.m, 80);
  EXPECT_FLOAT_EQ(l.topPanelY, 80 + 705);
  EXPECT_FLOAT_EQ(l.bottomPanelY, 80 - 705);
  // Viewports are fractions of the screen measured from its lower-left corner, so the meeting line
  // is half the height plus 80 / 1920. The first viewport starts there and the second ends there.
  EXPECT_FLOAT_EQ(l.viewport.y, 0.5f + 80.0f / 1920);
  EXPECT_FLOAT_EQ(l.viewport2.y + l.viewport2.height, 0.5f + 80.0f / 1920);
  EXPECT_FLOAT_EQ(l.viewport.width, 881.25f / 1080);
  // The width left over is split evenly, which centres the picture: about 0.816 of the screen is
  // used and 0.092 stays free on either side.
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
    // Camera views and controllers are laid out by different means, one as a camera rectangle and
    // one as a UI rectangle. If they drift apart, a tap lands on a different spot of the picture
    // than the one under the finger, so they must agree to half a pixel.
    for (auto [view, area] : {std::pair{view1, area1}, std::pair{view2, area2}}) {
      EXPECT_NEAR(view.x, area.x, 0.5f);
      EXPECT_NEAR(view.y, area.y, 0.5f);
      EXPECT_NEAR(view.width, area.width, 0.5f);
      EXPECT_NEAR(view.height, area.height, 0.5f);
      EXPECT_NEAR(view.width, static_cast<float>(size.w), 0.5f);
      EXPECT_NEAR(view.width / view.height, 1.6f, 1e-3);
    }
    const float banner = screen->BannerSize();
    // The vertical axis points up, so y is a lower edge and yMax an upper one. The pictures meet
    // at the middle raised by half the banner, as in the worked example above.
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

// Walks a level from the first find to the result dialog. The probe has to be registered before
// the last find, so that it is the dialog the win shows.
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
    // Read afresh for every find, because a found difference leaves the list: on find 1 it holds 5
    // targets, on find 5 a single one.
    const auto targets = screen->RemainingTargets();
    ASSERT_EQ(static_cast<int>(targets.size()), 6 - found);
    rig.Tap(First(targets.front()));
    EXPECT_EQ(screen->RemainingCount(), 5 - found);
    EXPECT_EQ(stars->LitCount(), found);
    // Builds the expected play counts: after the third find they are {1, 1, 1, 0, 0}. Comparing
    // the whole vector also catches an earlier sound being played again.
    std::vector<int> sounds(5, 0);
    for (int i = 0; i < found; ++i)
      sounds[i] = 1;
    EXPECT_EQ(rig.ItemSounds(), sounds) << "find n plays item sound n - 1";
  }
  // Taken after the last tap has run its release frame, so it may differ from the moment of the
  // win by a frame. The tolerance of 1.5 / 60 s below, one and a half frames, allows for that.
  const float won = Time::time();
  EXPECT_EQ(screen->State(), GameDialog::StateName::Win);
  ASSERT_NE(UIManager::Instance(), nullptr);
  EXPECT_TRUE(UIManager::Instance()->Blocked());
  EXPECT_FALSE(screen->Controller->Enabled() && !UIManager::Instance()->Blocked());
  // Brackets the two seconds from both sides: 1.9 s is 114 frames, with nothing shown yet, and 0.2
  // s adds 12 more to reach 2.1 s.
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
  // Makes sure the point really lies in the lower picture, below the bottom edge of the upper
  // view; otherwise the test would repeat the case of a tap in the upper one.
  EXPECT_LT(t.second->y, LocationAPI::Instance()->CameraWorld->pixelRect().y);
  rig.Tap(*t.second);
  EXPECT_EQ(screen->RemainingCount(), 4);
  EXPECT_EQ(screen->remainingStars->LitCount(), 1);
  EXPECT_EQ(rig.ItemSounds(), (std::vector<int>{1, 0, 0, 0, 0}));
  // The two pictures have separate worlds, and a find must reach both. With the item's collision
  // off in each, the same difference cannot be hit a second time through the other picture.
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
  // Five pixels in from the lower-left corner of the upper view: a tap within the picture but away
  // from the difference, which during play would be a candidate for a miss.
  const Vector2 nothing{5, LocationAPI::Instance()->CameraWorld->pixelRect().y + 5};
  screen->AddTime(0.1f);
  rig.Seconds(0.2f);
  // A precondition of the taps that follow: if the level were still playing, they would be
  // ordinary finds and misses.
  ASSERT_EQ(screen->State(), GameDialog::StateName::Loose);
  rig.Tap(difference);
  rig.Tap(nothing);
  EXPECT_EQ(screen->RemainingCount(), 5);
  EXPECT_TRUE(rig.level()->World->GetItem(targets.front().name)->EnableCollision());
  // The tap beside the difference must leave no trace either, so losing stops the recording of
  // misses as well as of finds.
  EXPECT_TRUE(screen->Misses().empty());

  LocationAPI::Instance()->AddExtraTimeAndContinueGame();
  // The very point that was ignored before now counts, which shows that the earlier tap failed
  // because of the state and not because of its position.
  rig.Tap(difference);
  EXPECT_EQ(screen->RemainingCount(), 4);
}

TEST(HogScreenSceneTest, BackgroundOpensThePauseDialogUnlessSharing) {
  HogRig rig;
  GameDifferencesDialog* screen = rig.screen();
  ProbeDialog* pause = Probe(rig, DialogKind::Pause);
  // The flag excuses a single trip to the background. After the pause and resume below it is
  // cleared, so the next pause event, sent without it, opens the dialog.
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
  // Kept to compare twice: a second of frames while paused must leave it unchanged, and a second
  // after resuming must have lowered it, as the timer counts down.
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
  // Set after the rig is built, since the rig creates the DataBase; UpdateInvite is then called by
  // hand for each case to read the new limit.
  DataBase::MetagameConfig().MaxInvite = 5;
  // The text shows the invitation about to be sent, one more than those already sent and held at
  // the limit: 3 sent gives "4/5". With 4 sent it reads "5/5" and the share button takes over.
  // INT_MAX checks that adding one to the stored count does not overflow.
  for (Case c : {Case{0, true, "1/5"}, Case{3, true, "4/5"}, Case{4, false, "5/5"},
                 Case{INT_MAX, false, "5/5"}}) {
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
  // All cases run as version 1.2.3. An empty setting asks for nothing, an equal version needs no
  // update, and text that is not a version is ignored. When both settings are newer, the forced
  // prompt wins over the optional one.
  const Case cases[] = {{"", "", false, false},           {"1.2.4", "", true, false},
                        {"", "1.3.0", true, true},        {"1.2.4", "1.3.0", true, false},
                        {"1.2.3", "1.2.3", false, false}, {"one", "x.y.z", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stable) + " / " + c.lastContent);
    // Declared before the rig so that it is destroyed after it: the rig's shutdown never runs with
    // a backend that is already gone.
    RecordingDeviceBackend device;
    // The settings go in through the rig's hook because it runs when the DataBase already exists
    // but the scenes are not yet loaded. Set after construction, they would come too late for a
    // prompt raised as play starts.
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
    // The flag is used up by showing a prompt and stays set when none was due. That is why every
    // case builds a rig of its own.
    EXPECT_EQ(GameAPI::Instance()->NeedShowUpdateDLG, !c.shown);
    if (c.shown) {
      // Only the optional prompt may be declined, so the cancel choice tells the two kinds apart.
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

// The dump's positions are all a player needs: tapping them one by one wins the level, with the
// pictures stacked or side by side.
TEST(HogScreenSceneTest, TappingTheDumpedPositionsWinsTheLevel) {
  struct Size {
    int w, h;
  };
  for (Size size : {Size{540, 960}, Size{1920, 1080}, Size{3440, 1080}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    HogRig rig(size.w, size.h);
    Probe(rig, DialogKind::Result);
    // A dump is a snapshot, not a live view, so it is built again after every tap and again after
    // the wait.
    nlohmann::json play = StateDump::Build().at("play");
    EXPECT_EQ(play.at("state"), "Play");
    EXPECT_EQ(play.at("locationId"), GameOptions::LocationSceneName());
    const int total = play.at("remainingCount").get<int>();
    ASSERT_GT(total, 0);
    for (int i = 0; i < total; ++i) {
      // This reference and the one taken from it point into the current snapshot, so both must be
      // used before play is assigned anew below.
      const nlohmann::json& remaining = play.at("remaining");
      ASSERT_EQ(static_cast<int>(remaining.size()), total - i);
      // Alternate the pictures, as a player would.
      const nlohmann::json& at = remaining.at(0).at(i % 2 ? "second" : "first");
      ASSERT_FALSE(at.is_null()) << remaining.at(0).at("name");
      rig.Tap({at.at("x").get<float>(), at.at("y").get<float>()});
      play = StateDump::Build().at("play");
      // A position that was slightly off would show here first, as a miss, rather than as a win
      // that never comes.
      EXPECT_EQ(play.at("misses"), 0);
    }
    EXPECT_EQ(play.at("state"), "Win");
    EXPECT_TRUE(play.at("remaining").empty());
    // Just past the two seconds for which a win holds back its result; afterwards the result must
    // be the one dialog open.
    rig.Seconds(2.1f);
    play = StateDump::Build().at("play");
    EXPECT_EQ(play.at("dialogs"), nlohmann::json::array({"ResultDialog"}));
  }
}

// The part of the picture a camera shows: its view's lower-left and upper-right in world units.
Rect WorldShown(const Camera& camera) {
  // Viewport coordinates run from (0, 0) at the lower left to (1, 1) at the upper right, so two
  // corners give the whole rectangle as long as the camera is not rotated.
  const Vector3 a = camera.ViewportToWorldPoint({0, 0, 0});
  const Vector3 b = camera.ViewportToWorldPoint({1, 1, 0});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// The slack widens the outer rectangle on all sides, so rounding is forgiven: a right edge at
// 1080.3 still counts as inside a screen 1080 wide.
bool Inside(Rect inner, Rect outer, float slack = 0.5f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
}

// Here the slack works the other way: rectangles must share more than that much on both axes to
// overlap. Pictures that merely touch, one ending at 540 and the next starting at 540, are
// therefore apart.
bool Overlap(Rect a, Rect b, float slack = 0.5f) {
  return a.x < b.xMax() - slack && b.x < a.xMax() - slack && a.y < b.yMax() - slack &&
         b.y < a.yMax() - slack;
}

std::string Describe(Rect r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
         " x " + std::to_string(r.height) + ")";
}

// What the play screen must keep true on every screen: both views over their controllers, the
// same size, on screen and apart, showing one part of the picture; every control of the bars
// on screen, above the banner, inside its bar and clear of both pictures.
void ExpectPlayable(int w, int h) {
  // Works on the scene singletons, so w and h must be the size the screen was last laid out for. A
  // failed assertion leaves this function but not the test that called it.
  const GameDifferencesDialog* screen = GameDifferencesDialog::Instance();
  const LocationAPI* hub = LocationAPI::Instance();
  ASSERT_TRUE(screen && hub);
  const Rect whole{0, 0, static_cast<float>(w), static_cast<float>(h)};
  const Rect view1 = hub->CameraWorld->pixelRect();
  const Rect view2 = hub->CameraWorld2->pixelRect();
  for (auto [view, area] : {std::pair{view1, screen->Controller->RT->screenRect()},
                            std::pair{view2, screen->Controller2->RT->screenRect()}}) {
    EXPECT_TRUE(Inside(view, whole)) << Describe(view);
    EXPECT_NEAR(view.x, area.x, 0.5f);
    EXPECT_NEAR(view.y, area.y, 0.5f);
    EXPECT_NEAR(view.width, area.width, 0.5f);
    EXPECT_NEAR(view.height, area.height, 0.5f);
    EXPECT_NEAR(view.width / view.height, 1.6f, 1e-3);
  }
  EXPECT_FALSE(Overlap(view1, view2));
  EXPECT_NEAR(view1.width, view2.width, 0.01f);
  EXPECT_NEAR(view1.height, view2.height, 0.01f);
  // Equal views on screen are not enough: the cameras must also look at the same part of the
  // picture, or a player would compare two different places.
  const Rect shown1 = WorldShown(*hub->CameraWorld);
  const Rect shown2 = WorldShown(*hub->CameraWorld2);
  EXPECT_NEAR(shown1.x, shown2.x, 0.01f);
  EXPECT_NEAR(shown1.y, shown2.y, 0.01f);
  EXPECT_NEAR(shown1.width, shown2.width, 0.01f);
  EXPECT_NEAR(shown1.height, shown2.height, 0.01f);
  // Kept on the picture (1280 x 800 world units about its centre).
  EXPECT_TRUE(Inside(shown1, {-640, -400, 1280, 800}, 0.5f)) << Describe(shown1);

  // The banner takes the bottom of the screen, so the usable area starts at its height and is
  // shorter by as much.
  const Rect usable{0, screen->BannerSize(), whole.width, whole.height - screen->BannerSize()};
  const SceneObject& s = screen->gameObject();
  for (const char* path :
       {"TopPanel/PauseButton", "TopPanel/ShopButton", "TopPanel/TimerPlate", "TopPanel/LevelText",
        "BottomPanel/HintButton", "BottomPanel/Stars", "BottomPanel/InviteButton"}) {
    SCOPED_TRACE(path);
    const SceneObject* control = s.FindChild(path);
    ASSERT_NE(control, nullptr);
    const Rect r = control->GetComponent<RectTransform>()->screenRect();
    // The bar is the first part of the path: "TopPanel/PauseButton" gives "TopPanel".
    const std::string bar = std::string(path).substr(0, std::string(path).find('/'));
    const Rect panel = s.FindChild(bar)->GetComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(Inside(r, usable)) << Describe(r) << " on " << w << "x" << h;
    EXPECT_TRUE(Inside(r, panel, 1)) << Describe(r) << " in " << Describe(panel);
    EXPECT_FALSE(Overlap(r, view1)) << Describe(r) << " over " << Describe(view1);
    EXPECT_FALSE(Overlap(r, view2)) << Describe(r) << " over " << Describe(view2);
  }
  for (const char* bar : {"TopPanel", "BottomPanel"}) {
    const Rect panel = s.FindChild(bar)->GetComponent<RectTransform>()->screenRect();
    EXPECT_FALSE(Overlap(panel, view1)) << bar << " covers the first picture";
    EXPECT_FALSE(Overlap(panel, view2)) << bar << " covers the second picture";
  }
}

// Queues the new size as the window system would, then runs two frames before returning, so the
// caller can read the new layout straight away.
void Resize(HogRig& rig, int w, int h) {
  InputEvent e{InputEvent::Kind::Resize};
  e.width = w;
  e.height = h;
  rig.app.engine.QueueInput(e);
  rig.Frames(2);
}

// A window resized or taken in and out of full screen during a level: the screen and the open
// panel are laid out again for every size, the zoom and place in the picture are kept, and the
// level plays on.
TEST(HogScreenSceneTest, ResizesLayTheScreenOutAgainAndKeepThePicturesInStep) {
  HogRig rig(1080, 1920);
  GameDifferencesDialog* screen = rig.screen();
  ASSERT_TRUE(screen && screen->IsPlay());
  screen->Controller->ZoomIn({300, 150, 0});
  rig.Seconds(1);
  const float zoom = screen->Controller->Zoom();
  // Smaller values mean closer. This guards the checks below: had the zoom not changed, a layout
  // that reset it would go unnoticed.
  ASSERT_LT(zoom, 0.6f);

  struct Size {
    int w, h;
  };
  // Switches between wide and tall in both directions and ends on the size the rig started with,
  // so anything left over from an earlier layout would show.
  for (Size size : {Size{1920, 1080}, Size{800, 1000}, Size{3440, 1080}, Size{1280, 800},
                    Size{540, 960}, Size{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    Resize(rig, size.w, size.h);
    EXPECT_EQ(screen->LaidOutFor(), (Vector2{float(size.w), float(size.h)}));
    EXPECT_EQ(screen->Horizontale, size.w > size.h);
    ExpectPlayable(size.w, size.h);
    EXPECT_FLOAT_EQ(screen->Controller->Zoom(), zoom);
    EXPECT_FLOAT_EQ(screen->Controller2->Zoom(), zoom);
  }

  // The shop open over the level follows too, and the level still plays once it is closed.
  screen->OnShop();
  rig.Seconds(1);
  const Dialog* shop = DialogDirectory::Find(DialogKind::Shop);
  ASSERT_TRUE(shop && shop->IsVisible());
  // A square window is the border between the stacked and the side-by-side layout, which the sizes
  // above do not reach. The resize comes while the shop covers the level, so the screen beneath
  // has to follow too.
  Resize(rig, 1000, 1000);
  ExpectPlayable(1000, 1000);
  Resize(rig, 1920, 1080);
  ExpectPlayable(1920, 1080);
  const SceneObject* panel = shop->gameObject().FindChild("Holder/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Inside(panel->GetComponent<RectTransform>()->screenRect(), {0, 0, 1920, 1080}))
      << Describe(panel->GetComponent<RectTransform>()->screenRect());
  rig.app.engine.QueueInput({InputEvent::Kind::BackKey});
  rig.Seconds(1);
  ASSERT_FALSE(shop->IsVisible());
  ASSERT_FALSE(screen->IsPaused());
  // Zoomed in, a difference may lie outside the view and have no point to tap, so the whole
  // picture is brought back first.
  screen->Controller->ZoomOutWhole();
  rig.Seconds(1);
  const auto targets = screen->RemainingTargets();
  ASSERT_FALSE(targets.empty());
  rig.Tap(First(targets.front()));
  EXPECT_EQ(screen->RemainingCount(), 4);
  // Also shows that none of the zooming, resizing and closing before was taken for a tap on the
  // picture.
  EXPECT_EQ(screen->MissCount(), 0);
}

// The result panel open while the window changes shape is fitted again, whole on every screen.
TEST(HogScreenSceneTest, TheResultPanelFollowsTheScreen) {
  HogRig rig(1080, 1920);
  GameDifferencesDialog* screen = rig.screen();
  // Asks for the targets again after each tap, because every find shortens the list; the loop ends
  // with the win.
  for (auto targets = screen->RemainingTargets(); !targets.empty();
       targets = screen->RemainingTargets())
    rig.Tap(First(targets.front()));
  rig.Seconds(2.5f);
  const Dialog* result = DialogDirectory::Find(DialogKind::Result);
  ASSERT_TRUE(result && result->IsVisible());
  struct Size {
    int w, h;
  };
  for (Size size : {Size{1000, 1000}, Size{1920, 1080}, Size{700, 1000}, Size{3440, 1080}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    Resize(rig, size.w, size.h);
    const Rect whole{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
    for (const char* part : {"Panel", "Panel/Title"}) {
      const SceneObject* o = result->gameObject().FindChild(part);
      ASSERT_NE(o, nullptr) << part;
      const Rect r = o->GetComponent<RectTransform>()->screenRect();
      EXPECT_TRUE(Inside(r, whole)) << part << " " << Describe(r);
    }
    const Rect dim =
        result->gameObject().FindChild("Backdrop")->GetComponent<RectTransform>()->screenRect();
    // The arguments are turned round on purpose: the screen must lie inside the backdrop, which
    // may well be larger.
    EXPECT_TRUE(Inside(whole, dim)) << "the backdrop covers the screen: " << Describe(dim);
  }
}

// Wider than tall, the pictures stand side by side, as large as the bars leave them, and pan
// and pinch move both.
TEST(HogScreenSceneTest, LandscapeShowsThePicturesSideBySide) {
  struct Case {
    int w, h;
    bool sides;
  };
  // The bars move to the sides when the screen is so wide that pictures of half its width would
  // leave no height for them: at 3440 each would be 1720 wide and 1720 / 1.6 = 1075 high, out of
  // 1080. At 2560 the height is 800, which leaves 280.
  for (Case c : {Case{1280, 800, false}, Case{1920, 1080, false}, Case{2400, 1080, false},
                 Case{2560, 1080, false}, Case{3440, 1080, true}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    HogRig rig(c.w, c.h);
    GameDifferencesDialog* screen = rig.screen();
    ASSERT_TRUE(screen && screen->IsPlay());
    EXPECT_TRUE(screen->Horizontale);
    EXPECT_EQ(screen->BarsAtTheSides(), c.sides);
    ExpectPlayable(c.w, c.h);
    const LocationAPI* hub = LocationAPI::Instance();
    const Rect view1 = hub->CameraWorld->pixelRect();
    const Rect view2 = hub->CameraWorld2->pixelRect();
    EXPECT_NEAR(view1.xMax(), c.w * 0.5f, 0.5f) << "the first picture on the left of the middle";
    EXPECT_NEAR(view2.x, c.w * 0.5f, 0.5f);
    EXPECT_NEAR(view1.y, view2.y, 0.01f);
    // Large: at least half the screen's height or its whole width.
    EXPECT_TRUE(view1.height >= c.h * 0.5f || view1.width >= c.w * 0.5f - 0.5f) << Describe(view1);
  }

  HogRig rig(1920, 1080);
  GameDifferencesDialog* screen = rig.screen();
  const LocationAPI* hub = LocationAPI::Instance();
  const Rect view2 = hub->CameraWorld2->pixelRect();
  // Two fingers spread apart on the right picture zoom both.
  const Vector2 mid = view2.center();
  auto& engine = rig.app.engine;
  // The fingers start 120 pixels apart and end 520 apart, moving outward by 20 each per frame.
  // They are released where the last move left them, so the release adds no movement of its own.
  engine.QueueInput({InputEvent::Kind::PointerDown, 1, mid - Vector2{60, 0}});
  engine.QueueInput({InputEvent::Kind::PointerDown, 2, mid + Vector2{60, 0}});
  rig.Frames(1);
  for (int i = 1; i <= 10; ++i) {
    engine.QueueInput({InputEvent::Kind::PointerMove, 1, mid - Vector2{60.0f + 20 * i, 0}});
    engine.QueueInput({InputEvent::Kind::PointerMove, 2, mid + Vector2{60.0f + 20 * i, 0}});
    rig.Frames(1);
  }
  engine.QueueInput({InputEvent::Kind::PointerUp, 1, mid - Vector2{260, 0}});
  engine.QueueInput({InputEvent::Kind::PointerUp, 2, mid + Vector2{260, 0}});
  rig.Frames(2);
  EXPECT_LT(screen->Controller2->Zoom(), 0.9f);
  // The gesture happened on the second controller alone, so an equal zoom on the first shows that
  // it was passed on.
  EXPECT_FLOAT_EQ(screen->Controller->Zoom(), screen->Controller2->Zoom());
  EXPECT_EQ(screen->MissCount(), 0) << "a pinch never taps";
  // A drag on the left picture pans both.
  const Vector3 before = hub->CameraWorld->gameObject().localPosition();
  // The drag relies on the pinch before it: with the whole picture in view, the camera would have
  // no room to move without leaving its edges.
  const Vector2 at = hub->CameraWorld->pixelRect().center();
  engine.QueueInput({InputEvent::Kind::PointerDown, 1, at});
  rig.Frames(1);
  for (int i = 1; i <= 5; ++i) {
    // The finger goes left by 100 pixels in five steps, so the camera must go right, its x
    // growing, for the picture to follow the finger.
    engine.QueueInput({InputEvent::Kind::PointerMove, 1, at + Vector2{-20.0f * i, 0}});
    rig.Frames(1);
  }
  engine.QueueInput({InputEvent::Kind::PointerUp, 1, at + Vector2{-100, 0}});
  rig.Frames(2);
  EXPECT_GT(hub->CameraWorld->gameObject().localPosition().x, before.x + 10);
  ExpectPlayable(1920, 1080);
}

}  // namespace
}  // namespace quill
