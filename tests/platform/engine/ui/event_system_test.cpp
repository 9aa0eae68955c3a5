/*
 * Sends queued pointer events through the engine and checks which object receives which handler
 * call, and in what order. Targets are images on a canvas; a Recorder on them appends each call to
 * one shared log, so the log shows both the receiver and the order across objects. An event goes
 * to the topmost raycast hit, climbs to the nearest handler, and becomes a click or a drag
 * depending on how far the pointer moved. The later tests change the event system itself while it
 * is in use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/graphic_raycaster.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/pointer_handlers.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "support/case_name.hpp"

namespace quill {
namespace {

// Writes "name:event" for every pointer event it receives into a shared log.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnBeginDrag(PointerEventData& d) override {
    Note("begin");
    // The move that begins a drag also delivers OnDrag, so after such a frame lastDelta holds the
    // value from OnDrag.
    lastDelta = d.delta;
  }
  void OnDrag(PointerEventData& d) override {
    Note("drag");
    lastDelta = d.delta;
  }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
  Vector2 lastDelta{};

 private:
  void Note(const char* what) { log_->push_back(name_ + ":" + what); }
  // Not owned: it points at the fixture's log, which all recorders in a test share.
  std::vector<std::string>* log_;
  std::string name_;
};

struct EventSystemTest : ::testing::Test {
  void SetUp() override {
    Device::Reset();
    Device::SetScreenSize(400, 400);
    canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    raycaster = canvas->AddComponent<GraphicRaycaster>();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
  }
  void TearDown() override { Device::Reset(); }

  // A raycast-target image at a screen rectangle (centre, size) under parent.
  SceneObject* Target(const std::string& name, Vector2 centre, Vector2 size,
                      SceneObject* parent = nullptr) {
    RectTransform* rt = RectTransform::Create(name, parent ? parent : canvas);
    // Without a parent the anchor is the canvas corner at zero, so anchoredPosition equals the
    // centre in screen pixels. With a parent the anchor is the parent's middle, so a centre of (0,
    // 0) puts the child in its centre.
    rt->anchorMin = rt->anchorMax = parent ? Vector2{0.5f, 0.5f} : Vector2{0, 0};
    rt->sizeDelta = size;
    rt->anchoredPosition = centre;
    rt->gameObject().AddComponent<Image>();
    return &rt->gameObject();
  }
  // Entries carry the object's name, so names within a test should differ where the log has to
  // tell objects apart.
  Recorder* Record(SceneObject* o) { return o->AddComponent<Recorder>(&log, o->name()); }

  // Several events may share a frame; they are handled in queue order within the one tick, so a
  // press and its release can both arrive here.
  void Frame(std::vector<InputEvent> events) {
    for (const auto& e : events)
      engine.QueueInput(e);
    engine.Tick(1.0f / 60);
  }
  static InputEvent Down(Vector2 p, int id = 0) { return {InputEvent::Kind::PointerDown, id, p}; }
  static InputEvent Move(Vector2 p, int id = 0) { return {InputEvent::Kind::PointerMove, id, p}; }
  static InputEvent Up(Vector2 p, int id = 0) { return {InputEvent::Kind::PointerUp, id, p}; }

  Engine engine;
  SceneObject* canvas = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  std::vector<std::string> log;
};

TEST_F(EventSystemTest, TheTopmostTargetTakesTheEvent) {
  Record(Target("Back", {200, 200}, {200, 200}));
  Record(Target("Front", {200, 200}, {50, 50}));  // a later sibling draws on top
  Frame({Down({200, 200}), Up({200, 200})});
  // Back covers 100 to 300 and Front 175 to 225, so (120, 120) hits Back alone. The same Back got
  // nothing from the first press, where Front covered it.
  Frame({Down({120, 120}), Up({120, 120})});
  EXPECT_EQ(log, (std::vector<std::string>{"Front:down", "Front:up", "Front:click", "Back:down",
                                           "Back:up", "Back:click"}));
}

TEST_F(EventSystemTest, AnEventClimbsToTheNearestHandler) {
  SceneObject* button = Target("Button", {200, 200}, {100, 60});
  Record(button);
  // The label spans 160 to 240 by 185 to 215, so the press at (200, 200) hits it first and has to
  // climb to the button.
  Target("Label", {0, 0}, {80, 30}, button);  // child graphic with no handler of its own
  Frame({Down({200, 200}), Up({200, 200})});
  EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Button:up", "Button:click"}));
}

TEST_F(EventSystemTest, ASwitchedOffRaycasterBlocksEverythingUnderIt) {
  Record(Target("Button", {200, 200}, {100, 100}));
  // The raycaster is a component of the canvas; with it off the images stay in place, but no ray
  // finds them.
  raycaster->SetEnabled(false);
  Frame({Down({200, 200}), Up({200, 200})});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(EventSystem::RaycastTop({200, 200}), nullptr);

  raycaster->SetEnabled(true);
  Frame({Down({200, 200}), Up({200, 200})});
  // Down, up and click: the press made while the raycaster was off left nothing behind.
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(EventSystemTest, AGroupThatDoesNotBlockRaycastsLetsTheEventThrough) {
  Record(Target("Back", {200, 200}, {200, 200}));
  SceneObject* front = Target("Front", {200, 200}, {50, 50});
  Record(front);
  // The group sits on Front itself and takes it out of raycasts, though its Recorder is still
  // there and it still draws on top.
  front->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Frame({Down({200, 200}), Up({200, 200})});
  EXPECT_EQ(log, (std::vector<std::string>{"Back:down", "Back:up", "Back:click"}));
}

// The pointer moves straight right from where it was pressed and is released there.
struct ThresholdCase {
  float movement;
  std::vector<std::string> events;
};

class DragThresholdTest : public EventSystemTest,
                          public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(DragThresholdTest, MovementBelowTheThresholdTapsAndBeyondItDrags) {
  Record(Target("Picture", {200, 200}, {300, 300}));
  // The picture spans 50 to 350, so the pointer stays over it for each movement used. Leaving the
  // target cannot be what prevents a click.
  const float m = GetParam().movement;
  Frame({Down({150, 200})});
  Frame({Move({150 + m, 200})});
  Frame({Up({150 + m, 200})});
  EXPECT_EQ(log, GetParam().events);
}

// The movements 9 and 11 sit on either side of the drag threshold, so changing that threshold may
// mean changing these rows. Zero checks a move event that goes nowhere.
INSTANTIATE_TEST_SUITE_P(
    Movements, DragThresholdTest,
    ::testing::Values(ThresholdCase{0, {"Picture:down", "Picture:up", "Picture:click"}},
                      ThresholdCase{9, {"Picture:down", "Picture:up", "Picture:click"}},
                      // A release is delivered before its drag end, and a drag is never a click.
                      ThresholdCase{11,
                                    {"Picture:down", "Picture:begin", "Picture:drag", "Picture:up",
                                     "Picture:end"}}),
    [](const auto& info) { return "Moved" + test::CaseName(info.param.movement) + "px"; });

TEST_F(EventSystemTest, DragsCarryTheMovementSinceThePointersPreviousEvent) {
  Recorder* r = Record(Target("Picture", {200, 200}, {300, 300}));
  Frame({Down({100, 100})});
  Frame({Move({120, 100})});
  EXPECT_EQ(r->lastDelta, (Vector2{20, 0}));
  // From (120, 100) to (125, 90) is (5, -10). Measured from the press it would be (25, -10), so
  // this second move tells the two apart.
  Frame({Move({125, 90})});
  EXPECT_EQ(r->lastDelta, (Vector2{5, -10}));
}

TEST_F(EventSystemTest, PointersAreFollowedEachByItsId) {
  Record(Target("Left", {100, 200}, {150, 300}));
  Record(Target("Right", {300, 200}, {150, 300}));
  // Left spans 25 to 175 and Right 225 to 375, so each finger presses its own target in the same
  // frame.
  Frame({Down({100, 200}, 1), Down({300, 200}, 2)});
  // Finger 2 drags away; finger 1 stays and taps.
  Frame({Move({330, 200}, 2)});
  // Finger 1 has not moved and clicks, though finger 2 is in the middle of a drag: press and drag
  // state is kept per pointer id. The log follows the order in which the releases were queued.
  Frame({Up({100, 200}, 1), Up({330, 200}, 2)});
  EXPECT_EQ(log, (std::vector<std::string>{"Left:down", "Right:down", "Right:begin", "Right:drag",
                                           "Left:up", "Left:click", "Right:up", "Right:end"}));
}

// Switches an object off from inside a pointer handler (a control that hides the input layer).
class SwitchesOff : public Component, public IPointerDownHandler, public IPointerClickHandler {
 public:
  // Not owned, and used without a null check, so it must be set before the event that onDown
  // selects arrives.
  SceneObject* target = nullptr;
  // Chooses which delivery does the switching: the press when true, the click when false.
  bool onDown = false;
  void OnPointerDown(PointerEventData&) override {
    if (onDown) target->SetActive(false);
  }
  void OnPointerClick(PointerEventData&) override {
    if (!onDown) target->SetActive(false);
  }
};

// The event system's own object goes inactive while it is delivering a press or a click, by a
// finger (whose record is forgotten on release) and by the mouse. The delivery under way ends
// without touching the forgotten pointer; once back on, the system starts afresh.
TEST_F(EventSystemTest, AHandlerMaySwitchTheEventSystemOff) {
  SceneObject* events = &EventSystem::current()->gameObject();
  SceneObject* button = Target("Button", {200, 200}, {100, 100});
  auto* off = button->AddComponent<SwitchesOff>();
  off->target = events;
  // Four combinations of press or click with pointer 1 or 0, run on the same objects, so each
  // round also checks that the one before left no state behind.
  for (const bool onDown : {false, true}) {
    for (const int id : {1, 0}) {
      SCOPED_TRACE(std::string(onDown ? "down" : "click") + " pointer " + std::to_string(id));
      off->onDown = onDown;
      // All three events share one frame. When the press switches the system off, the move and
      // release are still queued behind it. In the click rounds the 30 px move does not cost the
      // click, because this button has no drag handler, and (230, 200) is still inside it.
      Frame({Down({200, 200}, id), Move({230, 200}, id), Up({230, 200}, id)});
      EXPECT_FALSE(events->activeSelf());
      events->SetActive(true);
      // Asked after reactivation, when current() is available again. A pointer that was down at
      // the switch must not come back as dragging.
      EXPECT_FALSE(EventSystem::current()->IsPointerDragging(id));
    }
  }
  // With the component disabled, a press no longer turns the event system off, so the Recorder
  // added next to it can receive a complete tap.
  off->SetEnabled(false);
  Record(button);
  Frame({Down({200, 200}, 1), Up({200, 200}, 1)});
  EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Button:up", "Button:click"}));
}

// A scene that brings its own event system while the old one is still being torn down.
TEST_F(EventSystemTest, TheNewestEventSystemDeliversEvents) {
  EventSystem* old = EventSystem::current();
  SceneObject* second = SceneObject::Create("EventSystem2");
  second->AddComponent<EventSystem>();
  // The newer system takes over as soon as its component is added, while the old one still exists.
  EXPECT_NE(EventSystem::current(), old);
  // Removing the old system must not clear or replace the current one, which the tap below depends
  // on.
  SceneObject::Destroy(&old->gameObject());
  Record(Target("Button", {200, 200}, {100, 100}));
  // A frame without input runs after the removal, so the tap is handled with the old system gone.
  Frame({});
  Frame({Down({200, 200}), Up({200, 200})});
  EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Button:up", "Button:click"}));
}

}  // namespace
}  // namespace quill
