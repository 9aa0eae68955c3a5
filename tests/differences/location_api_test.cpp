/*
 * Exercises the location hub through its public calls: mapping screen points to the canvas,
 * granting extra time, leaving for the loader when there is no profile, and raising the win event.
 * Two small test doubles claim the play controller and dialog instances when constructed and
 * release them when destroyed, so the hub finds them without being handed either. Both write to
 * one journal, which lets a test compare the order of calls across the two objects. The tests
 * create an AppFixture first, then the doubles where needed, and the hub last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/data_base.hpp"
#include "app/profile/profile.hpp"
#include "differences/location_api.hpp"
#include "differences/loose_dialog_handle.hpp"
#include "differences/play_controller.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "scenes/location_templates.hpp"
#include "support/hog_fixture.hpp"

namespace quill {
namespace {

using test::AppFixture;

// A play controller as the hub sees it, keeping a countdown.
class CountdownController : public PlayController {
 public:
  // Claiming the instance is what makes hub->GameDialog() return this object; the test never
  // passes the controller to the hub.
  explicit CountdownController(std::vector<std::string>* journal) : journal_(journal) {
    ClaimInstance();
  }
  ~CountdownController() override { ReleaseInstance(); }
  // Assigns instead of adding, so RemainingTime ends as exactly the number the hub passed in.
  void AddTime(float seconds) override {
    RemainingTime = seconds;
    journal_->push_back("AddTime");
  }
  void ContinueGame() override { journal_->push_back("ContinueGame"); }
  float GameTime() const override { return 0; }
  float RemainingTime = 0;

 private:
  // Borrowed, not owned: the test declares the journal before the controller, so it is destroyed
  // after it.
  std::vector<std::string>* journal_;
};

// Records the close request in the same journal as the controller, so its place after the
// controller's calls can be checked.
class ClosingDialog : public LooseDialogHandle {
 public:
  explicit ClosingDialog(std::vector<std::string>* journal) : journal_(journal) { ClaimInstance(); }
  ~ClosingDialog() override { ReleaseInstance(); }
  void CloseNow() override { journal_->push_back("CloseNow"); }

 private:
  std::vector<std::string>* journal_;
};

// Builds a root with its canvas and scaler in place before the hub is attached, and checks that
// the hub picked up that same root's RectTransform. The reference resolution has no bearing on a
// ConstantPixelSize canvas, so tests in that mode may pass an empty one.
LocationAPI* MakeCanvasHub(CanvasScaler::ScaleMode mode, Vector2 reference) {
  SceneObject* root = SceneObject::Create("Location");
  auto* rect = root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = mode;
  scaler->referenceResolution = reference;
  LocationAPI* hub = AttachLocationHub(*root, nullptr, nullptr);
  EXPECT_EQ(hub->CanvasRect, rect);
  return hub;
}

// 1080 x 1920 screen. Scaling from 540 x 960 by width gives a 540 x 960 canvas; a constant
// pixel size canvas is the screen itself.
TEST(LocationApiTest, ScreenToCanvasHasItsOriginAtTheCanvasCentre) {
  struct Case {
    CanvasScaler::ScaleMode mode;
    Vector2 screen, canvas;
  };
  using M = CanvasScaler::ScaleMode;
  // With scaling the factor is 1080 / 540 = 2, so screen (270, 1440) becomes (135, 720), and
  // taking off half the canvas, (270, 480), leaves (-135, 240). At constant pixel size only half
  // the screen comes off: (100, 1900) - (540, 960) = (-440, 940).
  const Case cases[] = {
      {M::ScaleWithScreenSize, {540, 960}, {0, 0}},
      {M::ScaleWithScreenSize, {0, 0}, {-270, -480}},
      {M::ScaleWithScreenSize, {1080, 1920}, {270, 480}},
      {M::ScaleWithScreenSize, {270, 1440}, {-135, 240}},
      {M::ConstantPixelSize, {540, 960}, {0, 0}},
      {M::ConstantPixelSize, {0, 0}, {-540, -960}},
      {M::ConstantPixelSize, {100, 1900}, {-440, 940}},
  };
  for (const Case& c : cases) {
    AppFixture app;
    Device::SetScreenSize(1080, 1920);
    LocationAPI* hub = MakeCanvasHub(c.mode, {540, 960});
    const Vector2 got = hub->ScreenToCanvas(c.screen);
    EXPECT_NEAR(got.x, c.canvas.x, 1e-3) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(got.y, c.canvas.y, 1e-3) << c.screen.x << "," << c.screen.y;
    // The static form is given no hub and must find the current one itself; its result has to be
    // equal, not just near.
    EXPECT_EQ(LocationAPI::ScreenToCanvasOrScreen(c.screen), got);
  }
}

TEST(LocationApiTest, ExtraTimeReplacesTheRemainingTimeAndClosesTheTimeUpDialog) {
  struct Case {
    float configured;
  };
  // The second value has a fraction, so rounding to whole seconds would be noticed.
  for (const Case c : {Case{60}, Case{45.5f}}) {
    AppFixture app;
    Profile::Initialize();
    app.dataBase->MetagameConfig_.AddExtraTime = c.configured;
    std::vector<std::string> journal;
    CountdownController controller(&journal);
    // Time left over makes replacing differ from adding: with 60 configured the result must be 60,
    // not 72.
    controller.RemainingTime = 12;
    ClosingDialog dialog(&journal);
    LocationAPI* hub = MakeCanvasHub(CanvasScaler::ScaleMode::ConstantPixelSize, {});
    app.Frames(1);
    ASSERT_EQ(hub->GameDialog(), &controller);

    hub->AddExtraTimeAndContinueGame();
    EXPECT_EQ(controller.RemainingTime, c.configured) << "not the old time plus it";
    // The new time has to be set before play continues, and the dialog closes last.
    EXPECT_EQ(journal, (std::vector<std::string>{"AddTime", "ContinueGame", "CloseNow"}));
  }
}

TEST(LocationApiTest, ExtraTimeWithoutAPlayControllerDoesNothing) {
  AppFixture app;
  Profile::Initialize();
  std::vector<std::string> journal;
  // A dialog is present on purpose: the empty journal then shows that without a controller the hub
  // does not close it either.
  ClosingDialog dialog(&journal);
  LocationAPI* hub = MakeCanvasHub(CanvasScaler::ScaleMode::ConstantPixelSize, {});
  app.Frames(1);
  EXPECT_EQ(hub->GameDialog(), nullptr);
  hub->AddExtraTimeAndContinueGame();
  EXPECT_TRUE(journal.empty());
}

TEST(LocationApiTest, AHubWithoutAProfileLoadsTheStartUpScene) {
  AppFixture app;
  int loaderBuilds = 0;
  app.engine.RegisterScene("Loader", [&](Scene&) { ++loaderBuilds; });
  // Switched off first, so that finding it on afterwards can only be the hub's doing.
  // Profile::Initialize is left out here, which is the condition under test.
  Input::SetMultiTouchEnabled(false);
  MakeCanvasHub(CanvasScaler::ScaleMode::ConstantPixelSize, {});
  EXPECT_EQ(LocationAPI::Instance() != nullptr, true);
  EXPECT_TRUE(Input::multiTouchEnabled()) << "multi-touch follows the zoom rule";
  app.Frames(2);
  EXPECT_EQ(loaderBuilds, 1);
  EXPECT_EQ(LocationAPI::Instance(), nullptr) << "gone with the game scene";
}

TEST(LocationApiTest, BeforeWinRaisesTheWinEvent) {
  AppFixture app;
  LocationAPI* hub = MakeCanvasHub(CanvasScaler::ScaleMode::ConstantPixelSize, {});
  int raised = 0;
  hub->BeforeWinEvent.Add([&] { ++raised; });
  // No frame runs between the call and the check, so the handler must be called before BeforeWin
  // returns.
  hub->BeforeWin();
  EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace quill
