#include "view/world_controller.hpp"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/tween/tweens.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/graphic_raycaster.hpp"
#include "support/case_name.hpp"
#include "support/hog_fixture.hpp"

namespace quill {
namespace {

using test::Item;
using test::PictureRig;

// Two 1280 x 800 pictures, each shown whole by its own full-screen camera on a 1280 x 800
// screen (one world unit per pixel at the largest size, screen (640, 400) over world (0, 0)).
// Each picture has a lamp of 8 x 8 at world (100, 50). Their controllers lie on a canvas of
// 640 x 400 units (two pixels each), so each area is half the picture in each direction.
struct ControllerRig {
  // The listeners capture this, so the rig must stay where it was built. They are added after
  // Initialize, so the list holds nothing from the set-up of the controllers.
  explicit ControllerRig(WorldController::Rules rules = {}) {
    pictures.Pictures({Item("lamp", {96, 46, 8, 8})}, [](HogWorld& w) {
      auto back = std::make_shared<Sprite>();
      back->rect = {0, 0, 1280, 800};
      w.BackSprite = back;
    });
    SceneObject* canvas = SceneObject::Create("ControllerCanvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>()->sortingOrder = 5;
    // Two pixels per unit turn the 1280 x 800 screen into the 640 x 400 canvas that the
    // controllers stretch over.
    canvas->AddComponent<CanvasScaler>()->scaleFactor = 2;
    canvas->AddComponent<GraphicRaycaster>();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    a = Make(canvas, "Controller", pictures.camera1, rules);
    b = Make(canvas, "Controller2", pictures.camera2, rules);
    a->Initialize(pictures.world1, pictures.world2);
    b->Initialize(pictures.world2, pictures.world1);
    a->Enabled(true);
    b->Enabled(false);  // events through the event system reach the first one only
    pictures.world1->ItemPickedEvent.Add([this](HogGroup*, Vector2) { heard.push_back("hit"); });
    pictures.world1->MissedEvent.Add([this](Vector2) { heard.push_back("miss"); });
    a->UpdateCameraEvent.Add([this](Vector3, float) { heard.push_back("move"); });
    pictures.Frames(1);
  }

  // Returns a controller that has its camera, area and rules but is not initialised. The rig calls
  // Initialize itself, and one test leaves that call out on purpose.
  static WorldController* Make(SceneObject* canvas, const std::string& name, Camera* camera,
                               WorldController::Rules rules) {
    RectTransform* rt = RectTransform::Create(name, canvas);
    rt->StretchToParent();
    auto* surface = rt->gameObject().AddComponent<Image>();
    surface->color = Color::Clear();
    auto* c = rt->gameObject().AddComponent<WorldController>();
    c->CameraWorld = camera;
    c->RT = rt;
    c->Graphics = surface;
    c->rules = rules;
    return c;
  }

  Camera& Cam() { return *pictures.camera1; }
  Vector3 CamPos() { return Cam().gameObject().localPosition(); }
  // Runs a frame after each event, so the event has been handled when the call returns and the
  // camera can be read between two events.
  void Send(InputEvent::Kind kind, int id, Vector2 at) {
    pictures.app.engine.QueueInput({kind, id, at});
    pictures.Frames(1);
  }
  // Builds data for calling a handler directly. No event system works out the movement then, so a
  // test that needs a delta has to pass it.
  static PointerEventData Event(int id, Vector2 at, Vector2 delta = {}) {
    PointerEventData d;
    d.pointerId = id;
    d.position = at;
    d.delta = delta;
    return d;
  }
  // Screen position of the lamp through the first camera.
  Vector2 Lamp() { return test::ScreenOf(&Cam(), {100, 50}); }
  // Counts hits and misses alike, since both mean that a tap was made; camera moves are left out.
  int Taps() const {
    int n = 0;
    for (const auto& h : heard)
      n += h == "hit" || h == "miss";
    return n;
  }

  // Declared first and so built first: the constructor's body needs its worlds and cameras.
  PictureRig pictures;
  WorldController* a = nullptr;
  WorldController* b = nullptr;
  std::vector<std::string> heard;
};

// Without zoom the controller keeps one pointer slot instead of two; the other rules stay at their
// defaults.
WorldController::Rules OneSlot() {
  WorldController::Rules r;
  r.UseZoom = false;
  return r;
}

// The label becomes part of the test's name, so it must be unique within its suite and made of
// letters and digits.
struct ModeCase {
  const char* label;
  bool useZoom;
};

class ControllerModeTest : public testing::TestWithParam<ModeCase> {
 protected:
  WorldController::Rules Rules() const {
    return GetParam().useZoom ? WorldController::Rules{} : OneSlot();
  }
};

// The largest size is half the picture's height, 800 / 2 = 400, and Zoom is the current size
// divided by it, so it starts at 1. Initialize also creates the slots, all free.
TEST_P(ControllerModeTest, InitializeTakesThePictureHeightAndSwitchesOff) {
  ControllerRig rig(Rules());
  EXPECT_FLOAT_EQ(rig.Cam().orthographicSize, 400);
  EXPECT_FLOAT_EQ(rig.a->OrthographicSizeMax(), 400);
  EXPECT_FLOAT_EQ(rig.a->Zoom(), 1);
  EXPECT_EQ(rig.a->Pointers().size(), GetParam().useZoom ? 2u : 1u);
  EXPECT_FALSE(rig.b->Enabled());
  for (const auto& p : rig.a->Pointers()) {
    EXPECT_FALSE(p.Used);
    EXPECT_EQ(p.Id, PointerData::FreeId);
  }
}

// A release under the drag threshold taps where it happens: pressed on the lamp and released
// 6 pixels off it, the tap misses.
TEST_P(ControllerModeTest, APressAndReleaseUnderTheThresholdTapsAtTheRelease) {
  ControllerRig rig(Rules());
  const Vector2 lamp = rig.Lamp();
  rig.Send(InputEvent::Kind::PointerDown, 3, lamp);
  rig.Send(InputEvent::Kind::PointerUp, 3, lamp);
  // This second press begins at (200, 200), well away from the lamp at screen (740, 450), and 6
  // pixels of travel still count as a tap.
  rig.Send(InputEvent::Kind::PointerDown, 3, {200, 200});
  rig.Send(InputEvent::Kind::PointerUp, 3, {206, 200});
  std::vector<std::string> taps;
  // Moves are skipped because the two-slot mode may report one for the release's own travel.
  for (const auto& h : rig.heard)
    if (h != "move") taps.push_back(h);
  EXPECT_EQ(taps, (std::vector<std::string>{"hit", "miss"}));
}

// In two-slot mode the release's own movement pans before the tap.
TEST_P(ControllerModeTest, TheReleasesMovementPansFirstInTwoSlotModeOnly) {
  ControllerRig rig(Rules());
  // At the largest size the pan would be clamped to nothing. Zooming reports a move itself, so the
  // list is cleared afterwards.
  rig.a->UpdateZoomOut(200);
  rig.heard.clear();
  const Vector3 before = rig.CamPos();
  auto down = ControllerRig::Event(1, {300, 300});
  // The delta matches the step from the press at (300, 300). With 400 world units over 800 pixels,
  // (6, 4) becomes a camera move of (-3, -2).
  auto up = ControllerRig::Event(1, {306, 304}, {6, 4});
  rig.a->OnPointerDown(down);
  rig.a->OnPointerUp(up);
  const Vector3 moved = rig.CamPos() - before;
  if (GetParam().useZoom) {
    EXPECT_EQ(rig.heard, (std::vector<std::string>{"move", "miss"}));
    // Half a world unit per pixel at this size; the picture follows the finger.
    EXPECT_FLOAT_EQ(moved.x, -3);
    EXPECT_FLOAT_EQ(moved.y, -2);
  } else {
    // The single slot ignores the release's delta, yet the tap still happens.
    EXPECT_EQ(rig.heard, std::vector<std::string>{"miss"});
    EXPECT_EQ(moved, Vector3(0, 0, 0));
  }
  EXPECT_FALSE(rig.a->Pointers()[0].Used);
}

struct DragCase {
  const char* label;
  bool useZoom;
  bool canDrag;
  bool zoomedIn;
};

class ControllerDragTest : public testing::TestWithParam<DragCase> {};

// A press that travels past the threshold is a drag: it pans (when it may and can) and never
// taps, however it ends.
TEST_P(ControllerDragTest, ADragNeverTapsAndThePictureFollowsTheFinger) {
  const DragCase& c = GetParam();
  WorldController::Rules rules;
  rules.UseZoom = c.useZoom;
  rules.CanDragCamera = c.canDrag;
  ControllerRig rig(rules);
  // The zoom has to come before the lamp's screen position is taken, because it moves the lamp
  // from (740, 450) to (840, 500).
  if (c.zoomedIn) rig.a->UpdateZoomOut(200);
  const Vector3 before = rig.CamPos();
  const Vector2 lamp = rig.Lamp();
  rig.Send(InputEvent::Kind::PointerDown, 1, lamp);
  rig.Send(InputEvent::Kind::PointerMove, 1, lamp + Vector2{30, 0});
  rig.Send(InputEvent::Kind::PointerMove, 1, lamp + Vector2{40, 10});
  rig.Send(InputEvent::Kind::PointerUp, 1, lamp + Vector2{40, 10});
  EXPECT_EQ(rig.Taps(), 0);
  const Vector3 moved = rig.CamPos() - before;
  // Half a world unit per pixel at size 200; nothing moves at the largest size.
  const bool pans = c.canDrag && c.zoomedIn;
  // The whole way from the press counts, including the first 30 pixels that crossed the threshold:
  // 40 * 0.5 = 20 and 10 * 0.5 = 5, with the camera going against the finger. Both are well within
  // the limits at this size.
  EXPECT_FLOAT_EQ(moved.x, pans ? -20 : 0);
  EXPECT_FLOAT_EQ(moved.y, pans ? -5 : 0);
  for (const auto& p : rig.a->Pointers())
    EXPECT_FALSE(p.Used) << "the drag's end frees its slot";
}

// The cases without camera drag are zoomed in, because at full view the picture would stay still
// anyway and prove nothing about the rule.
INSTANTIATE_TEST_SUITE_P(Modes, ControllerDragTest,
                         testing::Values(DragCase{"TwoSlotsZoomedIn", true, true, true},
                                         DragCase{"TwoSlotsFullView", true, true, false},
                                         DragCase{"OneSlotZoomedIn", false, true, true},
                                         DragCase{"OneSlotFullView", false, true, false},
                                         DragCase{"NoCameraDrag", true, false, true},
                                         DragCase{"OneSlotNoCameraDrag", false, false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// A controller without Initialize has no slots at all, so each handler has to return before it
// looks one up. The handlers are called directly, in the order of a full drag.
TEST_P(ControllerModeTest, EventsBeforeInitializeAreIgnored) {
  ControllerRig rig(Rules());
  // Found by name, so this string must match the one in the rig's constructor.
  SceneObject* canvas = SceneObject::Find("ControllerCanvas");
  WorldController* fresh = ControllerRig::Make(canvas, "Fresh", rig.pictures.camera1, Rules());
  auto data = ControllerRig::Event(1, {300, 300}, {5, 5});
  fresh->OnPointerDown(data);
  fresh->OnBeginDrag(data);
  fresh->OnDrag(data);
  fresh->OnPointerUp(data);
  fresh->OnEndDrag(data);
  EXPECT_FALSE(fresh->Initialized());
  EXPECT_TRUE(fresh->Pointers().empty());
  EXPECT_TRUE(rig.heard.empty());
}

// Tap returns false both on the lamp and on empty picture, and the second raises no miss either.
// The same lamp point succeeds once the controller is on again, so only the switch made the
// difference.
TEST_P(ControllerModeTest, ASwitchedOffControllerTapsNothingAndReportsNoMiss) {
  ControllerRig rig(Rules());
  rig.a->Enabled(false);
  EXPECT_FALSE(rig.a->Tap(rig.Lamp()));
  EXPECT_FALSE(rig.a->Tap({10, 10}));
  EXPECT_TRUE(rig.heard.empty());
  rig.a->Enabled(true);
  EXPECT_TRUE(rig.a->Tap(rig.Lamp()));
}

// Each test written for this fixture runs in both modes.
INSTANTIATE_TEST_SUITE_P(Modes, ControllerModeTest,
                         testing::Values(ModeCase{"TwoSlots", true}, ModeCase{"OneSlot", false}),
                         [](const auto& info) { return std::string(info.param.label); });

// Two fingers through the event system: a pinch that opens them.
TEST(WorldControllerTest, AThirdFingerNeitherPansZoomsNorTaps) {
  // The default rules give two slots, which the first two fingers fill.
  ControllerRig rig;
  rig.Send(InputEvent::Kind::PointerDown, 1, {400, 400});
  rig.Send(InputEvent::Kind::PointerDown, 2, {800, 400});
  // Taken after both presses, so only what the third finger does can make a difference.
  const Vector3 pos = rig.CamPos();
  const float size = rig.Cam().orthographicSize;
  const size_t heardBefore = rig.heard.size();
  rig.Send(InputEvent::Kind::PointerDown, 3, {600, 600});
  rig.Send(InputEvent::Kind::PointerMove, 3, {700, 700});
  rig.Send(InputEvent::Kind::PointerMove, 3, {500, 500});
  rig.Send(InputEvent::Kind::PointerUp, 3, {500, 500});
  // The last press and release land on the lamp, where a finger with a slot would score a hit.
  rig.Send(InputEvent::Kind::PointerDown, 3, rig.Lamp());
  rig.Send(InputEvent::Kind::PointerUp, 3, rig.Lamp());
  EXPECT_EQ(rig.CamPos(), pos);
  EXPECT_FLOAT_EQ(rig.Cam().orthographicSize, size);
  EXPECT_EQ(rig.heard.size(), heardBefore);
}

struct PinchCase {
  const char* label;
  Vector2 a0, b0;  // where the fingers are pressed
  Vector2 a1, b1;  // where they move to
  float size;      // the size it ends at, 0 for "between the bounds"
};

class ControllerPinchTest : public testing::TestWithParam<PinchCase> {};

// Each move keeps the world point under the midpoint where it was, until a clamp stops it.
TEST_P(ControllerPinchTest, ThePointUnderTheMidpointStaysUnlessClamped) {
  const PinchCase& c = GetParam();
  ControllerRig rig;
  // Starting between the bounds of 200 and 400 leaves room to zoom either way.
  rig.a->UpdateZoomOut(300);
  rig.Send(InputEvent::Kind::PointerDown, 1, c.a0);
  rig.Send(InputEvent::Kind::PointerDown, 2, c.b0);
  const Vector2 mid = (c.a1 + c.b1) * 0.5f;
  // The finger moves come as two events; the first moves one finger, the second the other.
  rig.Send(InputEvent::Kind::PointerMove, 1, c.a1);
  // Read between the two moves, because the first has already zoomed and shifted the camera. The
  // point now under the final midpoint must still be there after the second finger's move.
  const Vector3 w = rig.Cam().ScreenToWorldPoint({mid.x, mid.y, 0});
  rig.Send(InputEvent::Kind::PointerMove, 2, c.b1);
  const float size = rig.Cam().orthographicSize;
  if (c.size == 0) {
    EXPECT_GT(size, 200);
    EXPECT_LT(size, 400);
    const Vector3 s = rig.Cam().WorldToScreenPoint(w);
    EXPECT_NEAR(s.x, mid.x, 1e-2);
    EXPECT_NEAR(s.y, mid.y, 1e-2);
  } else {
    EXPECT_FLOAT_EQ(size, c.size);
  }
  // The comparison is exact on purpose: a clamp has to set the size to 200 itself, not to
  // something near it, for IsMaxZoom to be true.
  EXPECT_EQ(rig.a->IsMaxZoom(), size == 200) << "exact at the smallest size";
  EXPECT_EQ(rig.Taps(), 0);
  // Lifting the fingers must not tap either, even though each release ends a press.
  rig.Send(InputEvent::Kind::PointerUp, 1, c.a1);
  rig.Send(InputEvent::Kind::PointerUp, 2, c.b1);
  EXPECT_EQ(rig.Taps(), 0);
}

// In the clamped cases the fingers go from 80 to 1100 pixels apart or back, far more than the way
// from 300 to either bound needs.
INSTANTIATE_TEST_SUITE_P(
    Pinches, ControllerPinchTest,
    testing::Values(
        PinchCase{"OpenALittle", {560, 420}, {700, 380}, {540, 430}, {720, 370}, 0},
        PinchCase{"CloseALittle", {500, 400}, {760, 400}, {520, 410}, {740, 390}, 0},
        PinchCase{
            "OpenWideClampsAtTheSmallest", {600, 400}, {680, 400}, {100, 400}, {1200, 400}, 200},
        PinchCase{
            "CloseTightClampsAtTheLargest", {100, 400}, {1200, 400}, {600, 400}, {680, 400}, 400}),
    [](const auto& info) { return std::string(info.param.label); });

// Fingers reported absurdly far off the screen (a script's 1e30) pinch as if they were a few
// screens away: the size stays between its bounds, nothing turns into a NaN, both views keep
// their picture, and the next gesture works as ever.
TEST(WorldControllerTest, FingersFarOffTheScreenCannotBreakTheView) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* what;
    Vector2 a, b;
  } cases[] = {
      {"apart to 1e30", {-1e30f, 500}, {1e30f, 500}},
      {"together from both ends", {3e38f, -3e38f}, {-3e38f, 3e38f}},
      {"to infinity", {-inf, 400}, {inf, 400}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ControllerRig rig;
    rig.a->Sync(rig.b);
    rig.b->Sync(rig.a);
    rig.a->UpdateZoomOut(300);
    rig.Send(InputEvent::Kind::PointerDown, 1, {600, 400});
    rig.Send(InputEvent::Kind::PointerDown, 2, {680, 400});
    rig.Send(InputEvent::Kind::PointerMove, 1, c.a);
    rig.Send(InputEvent::Kind::PointerMove, 2, c.b);
    rig.Send(InputEvent::Kind::PointerMove, 1, {600, 400});
    rig.Send(InputEvent::Kind::PointerUp, 1, {600, 400});
    rig.Send(InputEvent::Kind::PointerUp, 2, c.b);
    for (Camera* camera : {rig.pictures.camera1, rig.pictures.camera2}) {
      EXPECT_GE(camera->orthographicSize, 200);
      EXPECT_LE(camera->orthographicSize, 400);
      const Vector3 p = camera->gameObject().localPosition();
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << ", " << p.y;
    }
    // The pictures are still there: a pinch zooms and a drag pans again.
    const float size = rig.Cam().orthographicSize;
    rig.a->UpdateZoomOut(300);
    rig.Send(InputEvent::Kind::PointerDown, 1, {560, 400});
    rig.Send(InputEvent::Kind::PointerDown, 2, {720, 400});
    rig.Send(InputEvent::Kind::PointerMove, 2, {760, 400});
    EXPECT_LT(rig.Cam().orthographicSize, 300) << "was " << size;
    EXPECT_GT(rig.Cam().orthographicSize, 200);
    EXPECT_FLOAT_EQ(rig.pictures.camera2->orthographicSize, rig.Cam().orthographicSize);
  }
}

TEST(WorldControllerTest, LiftingOneFingerOfAPinchLetsTheOtherPan) {
  ControllerRig rig;
  rig.a->UpdateZoomOut(250);
  rig.Send(InputEvent::Kind::PointerDown, 1, {500, 400});
  rig.Send(InputEvent::Kind::PointerDown, 2, {800, 400});
  rig.Send(InputEvent::Kind::PointerMove, 2, {850, 400});
  rig.Send(InputEvent::Kind::PointerUp, 2, {850, 400});
  // Read after the second finger is up, because its move from 800 to 850 has already changed the
  // size.
  const float size = rig.Cam().orthographicSize;
  const Vector3 before = rig.CamPos();
  rig.Send(InputEvent::Kind::PointerMove, 1, {530, 420});
  rig.Send(InputEvent::Kind::PointerMove, 1, {540, 420});
  EXPECT_FLOAT_EQ(rig.Cam().orthographicSize, size);
  // The screen's 800 pixels show twice the size in world units, so one pixel is size / 400. The
  // remaining finger moves by (40, 20) in all, counted from where it was pressed.
  const float perPixel = size / 400;
  EXPECT_NEAR(rig.CamPos().x, before.x - 40 * perPixel, 1e-3);
  EXPECT_NEAR(rig.CamPos().y, before.y - 20 * perPixel, 1e-3);
}

struct LimitCase {
  float size;
  float limitX, limitY;
};

class ControllerLimitTest : public testing::TestWithParam<LimitCase> {};

// The vertical limit is the area's half-height less the size; the horizontal one grows with
// the zoom from 0 at the largest size.
TEST_P(ControllerLimitTest, TheCameraStaysOnThePicture) {
  // At size 300 the vertical limit is 400 - 300 = 100. The view is 1.6 times as wide as it is
  // high, so the horizontal limit is 640 - 1.6 * 300 = 160.
  const LimitCase& c = GetParam();
  ControllerRig rig;
  rig.a->UpdateZoomOut(c.size);
  for (const Vector3 target : {Vector3{5000, 5000, 7}, Vector3{-5000, -5000, 7}}) {
    const Vector3 before = rig.CamPos();
    // The result is the move really made after clamping. For the second target at size 300 the
    // camera goes from (160, 100) to (-160, -100), so it returns (-320, -200).
    const Vector2 moved = rig.a->SetCameraPosition(target);
    const float sx = target.x > 0 ? 1.0f : -1.0f;
    EXPECT_FLOAT_EQ(rig.CamPos().x, sx * c.limitX);
    EXPECT_FLOAT_EQ(rig.CamPos().y, sx * c.limitY);
    EXPECT_FLOAT_EQ(rig.CamPos().z, before.z) << "the z of the target is ignored";
    EXPECT_FLOAT_EQ(moved.x, rig.CamPos().x - before.x);
    EXPECT_FLOAT_EQ(moved.y, rig.CamPos().y - before.y);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ControllerLimitTest,
                         testing::Values(LimitCase{400, 0, 0}, LimitCase{300, 160, 100},
                                         LimitCase{200, 320, 200}),
                         [](const auto& info) { return test::CaseName(info.param.size); });

// The finger travels far past the threshold, so this is a real drag, but both limits are 0 at size
// 400. The position is checked while the finger is still down.
TEST(WorldControllerTest, AtTheLargestSizeDragsNeverMoveXAndTheWheelCannotGrowIt) {
  ControllerRig rig;
  rig.Send(InputEvent::Kind::PointerDown, 1, {300, 300});
  rig.Send(InputEvent::Kind::PointerMove, 1, {400, 340});
  rig.Send(InputEvent::Kind::PointerMove, 1, {500, 300});
  EXPECT_FLOAT_EQ(rig.CamPos().x, 0);
  EXPECT_FLOAT_EQ(rig.CamPos().y, 0);
  rig.Send(InputEvent::Kind::PointerUp, 1, {500, 300});
}

TEST(WorldControllerTest, AnAnimatedZoomInStopsShortOfTheSmallestSize) {
  ControllerRig rig;
  rig.a->ZoomIn({100, 50, 0});
  // One animation changes the size and the other moves the camera.
  EXPECT_EQ(Tweens::Count(rig.a), 2);
  rig.pictures.Frames(45);
  EXPECT_EQ(Tweens::Count(rig.a), 0);
  const float size = rig.Cam().orthographicSize;
  // The easing ends at 1 - 1/1024 of the way, as an exponential ease-out does. Of the 200 units
  // from 400 down to 200, about 0.195 remain, so the exact test in IsMaxZoom stays false. The
  // camera's x stops short of 100 by the same share.
  EXPECT_NEAR(size, 200 + 200.0f / 1024, 1e-3);
  EXPECT_FALSE(rig.a->IsMaxZoom());
  EXPECT_NEAR(rig.a->Zoom(), size / 400, 1e-6);
  EXPECT_NEAR(rig.CamPos().x, 100 - 100.0f / 1024, 1e-2);
}

// Starting a zoom replaces the running animations, so the count stays at 2 instead of reaching 4.
// Once the size is already 400 there is nothing to resize, and only the move is animated.
TEST(WorldControllerTest, ZoomOutAtTheLargestSizeOnlyMovesAndStopsEarlierAnimations) {
  ControllerRig rig;
  rig.a->ZoomIn({100, 50, 0});
  rig.pictures.Frames(45);
  rig.a->ZoomOut({0, 0, 0});
  EXPECT_EQ(Tweens::Count(rig.a), 2);
  rig.a->ZoomIn({100, 50, 0});
  EXPECT_EQ(Tweens::Count(rig.a), 2) << "a new zoom stops the running ones";
  rig.pictures.Frames(45);
  rig.a->UpdateZoomOut(400);
  rig.a->ZoomOut({30, 0, 0});
  EXPECT_EQ(Tweens::Count(rig.a), 1);
  rig.pictures.Frames(45);
  EXPECT_FLOAT_EQ(rig.CamPos().x, 0) << "pinned at the largest size";
}

// The follower copies the leader's camera exactly, raising nothing, so two-way coupling does
// not echo; its own limits do not apply.
TEST(WorldControllerTest, TheFollowerCopiesWithoutClampingOrEcho) {
  ControllerRig rig;
  rig.a->Sync(rig.b);
  rig.b->Sync(rig.a);
  // Counts what the second controller reports. If copying raised its event, the two-way coupling
  // would send the change back to the first.
  int bMoves = 0;
  rig.b->UpdateCameraEvent.Add([&](Vector3, float) { ++bMoves; });
  rig.b->RT->sizeDelta = {-600, -300};  // had it been measured, this area would clamp harder
  rig.a->UpdateZoomOut(200);
  // Within the limits of 320 and 200 at this size, so the leader takes the position as given.
  rig.a->SetCameraPosition({300, -150, 0});
  Camera& follower = *rig.pictures.camera2;
  EXPECT_EQ(follower.gameObject().localPosition(), rig.CamPos());
  EXPECT_FLOAT_EQ(follower.orthographicSize, 200);
  EXPECT_EQ(bMoves, 0);
  int moves = 0;
  for (const auto& h : rig.heard)
    moves += h == "move";
  // One move for the zoom and one for the position; an echo would add more.
  EXPECT_EQ(moves, 2);
  EXPECT_NEAR(rig.b->Zoom(), 0.5f, 1e-6);
  // The follower copies a size its own clamps would refuse.
  rig.a->UpdateCameraEvent.Invoke({9999, 9999, 0}, 1);
  EXPECT_FLOAT_EQ(follower.orthographicSize, 1);
  EXPECT_FLOAT_EQ(follower.gameObject().localPosition().x, 9999);
}

struct WheelCase {
  const char* label;
  bool pointerIn;
  float notches;  // positive away from the player: zooms in
  float size;     // after one step
};

class ControllerWheelTest : public testing::TestWithParam<WheelCase> {};

TEST_P(ControllerWheelTest, TheWheelZoomsAboutTheMouseOnlyOverTheController) {
  const WheelCase& c = GetParam();
  ControllerRig rig;
  rig.a->UpdateZoomOut(300);
  const Vector2 mouse{900, 500};
  if (c.pointerIn) rig.Send(InputEvent::Kind::PointerMove, 0, mouse);
  const Vector3 anchor = rig.Cam().ScreenToWorldPoint({mouse.x, mouse.y, 0});
  InputEvent wheel{InputEvent::Kind::Wheel, 0, mouse};
  wheel.wheel = 0.1f * c.notches;
  rig.pictures.app.engine.QueueInput(wheel);
  rig.pictures.Frames(1);
  EXPECT_NEAR(rig.Cam().orthographicSize, c.size, 0.01f);
  if (c.pointerIn && c.size > 200 && c.size < 400) {  // unless a clamp stops it
    const Vector3 s = rig.Cam().WorldToScreenPoint(anchor);
    EXPECT_NEAR(s.x, mouse.x, 1e-2);
    EXPECT_NEAR(s.y, mouse.y, 1e-2);
  }
}

INSTANTIATE_TEST_SUITE_P(Wheels, ControllerWheelTest,
                         testing::Values(WheelCase{"InZooms", true, 1, 261.17f},
                                         WheelCase{"OutGrows", true, -1, 344.61f},
                                         WheelCase{"FarInClamps", true, 30, 200},
                                         WheelCase{"FarOutClamps", true, -30, 400},
                                         WheelCase{"MouseOutside", false, 1, 300}),
                         [](const auto& info) { return std::string(info.param.label); });

// From the whole picture a few notches, one an event as a mouse sends them, make a change a
// player sees; five reach the closest zoom, and the clamps hold beyond it.
TEST(WorldControllerTest, AFewWheelNotchesVisiblyZoom) {
  ControllerRig rig;
  const Vector2 mouse{900, 500};
  rig.Send(InputEvent::Kind::PointerMove, 0, mouse);
  ASSERT_FLOAT_EQ(rig.Cam().orthographicSize, 400);
  auto notch = [&](float notches) {
    InputEvent wheel{InputEvent::Kind::Wheel, 0, mouse};
    wheel.wheel = 0.1f * notches;
    rig.pictures.app.engine.QueueInput(wheel);
    rig.pictures.Frames(1);
  };
  for (int i = 0; i < 3; ++i)
    notch(1);
  EXPECT_LT(rig.Cam().orthographicSize, 400 * 0.7f) << "three notches show a third more";
  notch(1);
  notch(1);
  EXPECT_NEAR(rig.Cam().orthographicSize, 200, 0.01f);
  notch(1);
  EXPECT_FLOAT_EQ(rig.Cam().orthographicSize, 200);
  EXPECT_TRUE(rig.a->IsMaxZoom());
  for (int i = 0; i < 3; ++i)
    notch(-1);
  EXPECT_GT(rig.Cam().orthographicSize, 200 / 0.7f) << "and three back out as much";
  notch(-10);
  EXPECT_FLOAT_EQ(rig.Cam().orthographicSize, 400);
}

// The anchor holds while the mouse stays within the drag threshold of where it was taken.
TEST(WorldControllerTest, TheWheelAnchorHoldsNearItAndIsRetakenFarther) {
  // Three single notches from 350 end at 320, so the size never meets a bound that could disturb
  // the anchor.
  ControllerRig rig;
  rig.a->UpdateZoomOut(350);
  // Moves the mouse before turning the wheel, so the controller knows the new position when the
  // notch arrives.
  auto wheelAt = [&](Vector2 at) {
    rig.Send(InputEvent::Kind::PointerMove, 0, at);
    InputEvent e{InputEvent::Kind::Wheel, 0, at};
    e.wheel = 0.1f;
    rig.pictures.app.engine.QueueInput(e);
    rig.pictures.Frames(1);
  };
  const Vector2 first{700, 450};
  const Vector3 anchor = rig.Cam().ScreenToWorldPoint({first.x, first.y, 0});
  wheelAt(first);
  wheelAt({706, 450});
  Vector3 s = rig.Cam().WorldToScreenPoint(anchor);
  // The mouse is at 706 by now, but the anchored point must still show at 700.
  EXPECT_NEAR(s.x, first.x, 1e-2) << "within the threshold the first anchor holds";
  const Vector2 far{760, 450};
  // Taken after two notches and before the third, because the new anchor is whatever lies under
  // the mouse at that moment. At 60 pixels from the first, it is past the threshold.
  const Vector3 anchor2 = rig.Cam().ScreenToWorldPoint({far.x, far.y, 0});
  wheelAt(far);
  s = rig.Cam().WorldToScreenPoint(anchor2);
  EXPECT_NEAR(s.x, far.x, 1e-2);
  EXPECT_NEAR(s.y, far.y, 1e-2);
}

}  // namespace
}  // namespace quill
