/*
 * Turns presses, drags, releases and wheel notches into the size and position of one orthographic
 * camera. The press, release and drag handlers do nothing until Initialize has run; then they
 * bound the event with Accepted, keep the pointer's state in Pointers_ and go on to DragCamera,
 * PerformZoom or Tap. OrthographicSizeCurrent_ is the zoom state shared by pinch, wheel, tweens
 * and coupled views. It must reach the camera before the position is set, because
 * SetCameraPosition works out its limits from the camera's own size. SetCameraPosition also raises
 * the event that coupled controllers follow.
 */
#include "view/world_controller.hpp"

#include <algorithm>
#include <cmath>

#include "differences/hog_world.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/tween/tweens.hpp"
#include "platform/engine/ui/event_system.hpp"

namespace quill {

namespace {

// Every clamp tests the lower bound first: below it gives it; otherwise above the upper bound
// gives the upper bound. With the bounds crossed the lower one wins.
float Clamp(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  // NaN fails both comparisons and comes out unchanged, so ClampSize and SetCameraPosition replace
  // it beforehand.
  return v;
}

// A pointer far off the screen (a script's 1e30, a driver's garbage) means nothing more than one
// a few screens away, and squaring 1e30 for a spread overflows a float: inf - inf would make the
// size NaN, and a NaN size never leaves again. Positions and movements are held to a few screens
// from the screen, and what is not a number stands still.
Vector2 Reach(Vector2 v, float reach) {
  // An infinity becomes plus or minus reach, but std::clamp would hand a NaN back, hence the
  // separate test.
  const auto one = [reach](float c) { return std::isnan(c) ? 0.0f : std::clamp(c, -reach, reach); };
  return {one(v.x), one(v.y)};
}

// Works on a copy, so the event system's own data stays as it was. On a 1920 by 1080 screen
// positions are held to 7680 pixels either way and movements to 15360, the longest step between
// two accepted positions. The floor of 1 keeps the range open if both sizes are reported as zero.
PointerEventData Accepted(const PointerEventData& data) {
  const float screen = float(std::max({Device::screenWidth(), Device::screenHeight(), 1}));
  PointerEventData d = data;
  d.position = Reach(data.position, 4 * screen);
  d.delta = Reach(data.delta, 8 * screen);
  return d;
}

int DragThreshold() {
  const EventSystem* events = EventSystem::current();
  return events ? events->pixelDragThreshold : 10;
}

}  // namespace

// The camera is first sized to half the sprite's height, so the picture exactly fills the view
// from top to bottom, and that size becomes the upper zoom limit. A picture 10 units high gives a
// maximum of 5, and an InverseMaxZoom of 0.5 would then give a minimum of 2.5. Without a sprite
// the camera's present size is the maximum; without a camera all the sizes are 0.
void WorldController::Initialize(HogWorld* world, HogWorld* world2) {
  (void)world2;
  // Assigning fresh slots forgets pointers still held from an earlier level; their later drags and
  // releases then match no slot.
  Pointers_.assign(rules.UseZoom ? 2 : 1, PointerData{});
  Camera* camera = CameraWorld.Get();
  if (camera && world && world->BackSprite)
    camera->orthographicSize = world->BackSprite->rect.height / 2;
  const float size = camera ? camera->orthographicSize : 0;
  OrthographicSizeCurrent_ = OrthographicSizeMax_ = size;
  OrthographicSizeMin_ = size * rules.InverseMaxZoom;
  AspectRatio_ = float(Device::screenWidth()) / float(Device::screenHeight());
  if (RectTransform* rt = RT.Get()) {
    const Rect r = rt->rect();
    ScreenSize_ = {r.width, r.height};
  }
  HogWorld_.Reset(world);
  Enabled(false);
  Initialized_ = true;
}

void WorldController::ScreenChanged() {
  AspectRatio_ = float(Device::screenWidth()) / float(Device::screenHeight());
}

// The coupling runs one way: for two views to follow each other, each has to be synced to the
// other.
void WorldController::Sync(WorldController* controller) {
  if (controller) controller->UpdateCameraEvent.Add(this, &WorldController::UpdateCameraHandler);
}

bool WorldController::Enabled() const {
  const Image* surface = Graphics.Get();
  return surface && surface->raycastTarget;
}

void WorldController::Enabled(bool value) {
  if (Image* surface = Graphics.Get()) surface->raycastTarget = value;
}

float WorldController::Zoom() const {
  // The maximum is 0 until Initialize finds a size, and full view is the answer then.
  return OrthographicSizeMax_ != 0 ? OrthographicSizeCurrent_ / OrthographicSizeMax_ : 1;
}

bool WorldController::IsMaxZoom() const {
  // Exact comparison works after a clamped zoom because Clamp returns the bound itself, not a
  // value near it.
  return OrthographicSizeCurrent_ == OrthographicSizeMin_;
}

// NaN keeps the present size, so one bad calculation cannot lodge in OrthographicSizeCurrent_.
float WorldController::ClampSize(float size) const {
  if (std::isnan(size))
    return Clamp(OrthographicSizeCurrent_, OrthographicSizeMin_, OrthographicSizeMax_);
  return Clamp(size, OrthographicSizeMin_, OrthographicSizeMax_);
}

Vector2 WorldController::SetCameraPosition(Vector3 pos) {
  Camera* camera = CameraWorld.Get();
  if (!camera) return {};
  SceneObject& o = camera->gameObject();
  const float s = camera->orthographicSize;
  const Vector3 old = o.localPosition();
  if (std::isnan(pos.x)) pos.x = old.x;
  if (std::isnan(pos.y)) pos.y = old.y;
  const float ly = ScreenSize_.y - s;
  const float y = Clamp(pos.y, -ly, ly);
  const float lx =
      OrthographicSizeMax_ != 0 ? ScreenSize_.x - (s / OrthographicSizeMax_) * ScreenSize_.x : 0;
  const float x = Clamp(pos.x, -lx, lx);
  const Vector2 moved{x - old.x, y - old.y};
  o.SetLocalPosition({x, y, old.z});
  // Raised even when the clamp leaves the camera where it was, since the size may have changed and
  // followers need it.
  UpdateCameraEvent.Invoke({x, y, old.z}, s);
  return moved;
}

// Subtracting two converted screen points cancels the camera's position and leaves the pure
// movement in world units. The camera moves against it, so the picture follows the finger: at size
// 5 on a view 1000 pixels high, dragging 100 pixels right moves the camera 1 unit left.
void WorldController::DragCamera(Vector2 delta) {
  Camera* camera = CameraWorld.Get();
  if (!camera) return;
  const Vector3 world =
      camera->ScreenToWorldPoint({delta.x, delta.y, 0}) - camera->ScreenToWorldPoint({0, 0, 0});
  SetCameraPosition(camera->gameObject().localPosition() - world);
}

bool WorldController::Tap(Vector2 pos) {
  if (!Enabled()) return false;
  HogWorld* world = HogWorld_.Get();
  if (!world) return false;
  HogGroup* hit = world->PickItemByPosition(pos);
  if (!hit) world->MissedTap(pos);
  return hit != nullptr;
}

// Pointer slots.

void WorldController::OnPointerDown_RememberPointer(const PointerEventData& data) {
  // The first free slot is taken. With both in use a third pointer is not recorded, so
  // GetPointerIndex answers -1 for its later events and they are dropped.
  for (PointerData& p : Pointers_) {
    if (p.Used) continue;
    p.Used = true;
    p.Id = data.pointerId;
    p.Position = data.position;
    p.Delta = data.delta;
    return;
  }
}

int WorldController::GetPointerIndex(int pointerId) const {
  for (size_t i = 0; i < Pointers_.size(); ++i)
    if (Pointers_[i].Used && Pointers_[i].Id == pointerId) return static_cast<int>(i);
  return -1;
}

bool WorldController::IsZoom() const {
  return Pointers_.size() >= 2 && Pointers_[0].Used && Pointers_[1].Used;
}

// The slot is updated before anything moves because PerformZoom reads positions and deltas from
// the slots, not from the event. When one finger of a pinch lifts, IsZoom turns false and the
// other finger goes on as a pan.
void WorldController::Drag(const PointerEventData& data, bool drag) {
  const int index = GetPointerIndex(data.pointerId);
  if (index < 0) return;
  PointerData& p = Pointers_[index];
  p.Drag = drag;
  p.Position = data.position;
  p.Delta = data.delta;
  if (rules.CanDragCamera) {
    if (IsZoom()) {
      PerformZoom();
    } else {
      DragCamera(data.delta);
    }
  }
  // Cleared last, so the final movement of a pinch still finds both slots in use.
  if (!drag) p.Clear();
}

void WorldController::OnPointerEnter(PointerEventData&) {
  if (Device::IsDesktop()) PointerIn_ = true;
}

void WorldController::OnPointerExit(PointerEventData&) {
  if (Device::IsDesktop()) PointerIn_ = false;
}

void WorldController::OnPointerDown(PointerEventData& event) {
  if (!Initialized_) return;
  const PointerEventData data = Accepted(event);
  if (rules.UseZoom) {
    OnPointerDown_RememberPointer(data);
    return;
  }
  PointerData& p = Pointers_[0];
  // With one slot, a second finger is ignored until the first lets go.
  if (p.Used) return;
  p.Used = true;
  p.Id = data.pointerId;
}

void WorldController::OnPointerUp(PointerEventData& event) {
  if (!Initialized_) return;
  const PointerEventData data = Accepted(event);
  if (rules.UseZoom) {
    const int index = GetPointerIndex(data.pointerId);
    // A dragged pointer keeps its slot for OnEndDrag to free. If the drag's end came first, the
    // slot is already free and the index is -1, so in either order a drag never ends as a tap.
    if (index < 0 || Pointers_[index].Drag) return;
    DragCamera(data.delta);
    Tap(data.position);
    Pointers_[index].Clear();
    return;
  }
  PointerData& p = Pointers_[0];
  if (p.Id != data.pointerId) return;
  if (!p.Drag) Tap(data.position);
  if (!p.Drag) p.Clear();
}

// The event system follows a drag's beginning with its first drag event, both carrying the
// move that crossed the threshold: the beginning only marks the slot, so that move pans (or
// pinches) once and the picture stays under the finger.
void WorldController::OnBeginDrag(PointerEventData& event) {
  if (!Initialized_) return;
  const PointerEventData data = Accepted(event);
  if (rules.UseZoom || !rules.CanDragCamera) {
    const int index = GetPointerIndex(data.pointerId);
    if (index < 0) return;
    PointerData& p = Pointers_[index];
    p.Drag = true;
    p.Position = data.position;
    p.Delta = data.delta;
    return;
  }
  PointerData& p = Pointers_[0];
  if (p.Id == data.pointerId) p.Drag = true;
}

void WorldController::OnDrag(PointerEventData& event) {
  if (!Initialized_) return;
  const PointerEventData data = Accepted(event);
  // With camera drags off, Drag still records the pointer and its flag, which keeps its release
  // from counting as a tap.
  if (rules.UseZoom || !rules.CanDragCamera) return Drag(data, true);
  if (Pointers_[0].Id == data.pointerId) DragCamera(data.delta);
}

void WorldController::OnEndDrag(PointerEventData& event) {
  if (!Initialized_) return;
  const PointerEventData data = Accepted(event);
  if (rules.UseZoom || !rules.CanDragCamera) return Drag(data, false);
  PointerData& p = Pointers_[0];
  if (p.Id != data.pointerId) return;
  p.Drag = false;
  DragCamera(data.delta);
  p.Clear();
}

// Zooms.

void WorldController::PerformZoom() {
  // Each slot's position minus its delta gives the earlier spread d0, and the change in spread is
  // turned into world units at 2 * size / screen height per pixel. At size 5 on a 1000 pixel high
  // screen, spreading from 200 to 300 pixels gives 5 - 100 * 2 * 5 / 1000 = 4.
  Camera* camera = CameraWorld.Get();
  if (!camera) return;
  const PointerData& p0 = Pointers_[0];
  const PointerData& p1 = Pointers_[1];
  const float d1 = (p0.Position - p1.Position).Magnitude();
  const float d0 = ((p0.Position - p0.Delta) - (p1.Position - p1.Delta)).Magnitude();
  OrthographicSizeCurrent_ =
      ClampSize(OrthographicSizeCurrent_ -
                (d1 - d0) * 2 * OrthographicSizeCurrent_ / float(Device::screenHeight()));
  const Vector2 m = (p0.Position + p1.Position) * 0.5f;
  // The world point under the midpoint must be read before the size changes. Afterwards that point
  // appears elsewhere on the screen, and the difference is panned away so it stays between the
  // fingers.
  const Vector3 w = camera->ScreenToWorldPoint({m.x, m.y, 0});
  camera->orthographicSize = OrthographicSizeCurrent_;
  DragCamera(m - camera->WorldToScreenPoint(w).XY());
}

void WorldController::Update() {
  if (!Device::IsDesktop() || !rules.UseZoom || !PointerIn_ || !Initialized_) return;
  Camera* camera = CameraWorld.Get();
  if (!camera) return;
  // The axis moves 0.1 a notch, positive away from the player (in).
  const float notches = Input::mouseScrollDelta() * 10;
  if (notches == 0) return;
  const Vector2 mouse = Input::mousePosition();
  const float t = float(DragThreshold());
  // Notches made while the mouse stays within the drag threshold share one world anchor, so a run
  // of them zooms about the same point. Moving farther drops the anchor and takes a new one under
  // the mouse.
  if (ZoomMode_ && (mouse - ZoomMousePos_.XY()).SqrMagnitude() > t * t) ZoomMode_ = false;
  if (!ZoomMode_) {
    ZoomMode_ = true;
    ZoomMousePos_ = {mouse.x, mouse.y, 0};
    WorldZoomPos_ = camera->ScreenToWorldPoint(ZoomMousePos_);
  }
  // One notch in multiplies the size by 2^(-1/5), about 0.87: 5 becomes 4.35, and after five
  // notches 2.5, if the minimum allows it. Notches out undo the same factor.
  OrthographicSizeCurrent_ =
      ClampSize(OrthographicSizeCurrent_ * std::exp2(-notches / WheelNotchesToHalve));
  camera->orthographicSize = OrthographicSizeCurrent_;
  DragCamera(ZoomMousePos_.XY() - camera->WorldToScreenPoint(WorldZoomPos_).XY());
}

void WorldController::ZoomOut(Vector3 worldPos) {
  Camera* camera = CameraWorld.Get();
  if (!camera) return;
  // Earlier tweens of this controller would otherwise keep writing size and position against the
  // new ones.
  Tweens::StopAll(this);
  if (OrthographicSizeCurrent_ != OrthographicSizeMax_) {
    Tweens::Float(this, OrthographicSizeCurrent_, OrthographicSizeMax_, ZoomOutTime,
                  Ease::ExponentialOut, [this](float v) { UpdateZoomOut(v); });
  }
  // Half the picture's width minus half the visible width, both at full size. With a maximum of 5,
  // a full-width camera and a 4:3 screen this is 5 * (1.6 - 1.333), about 1.33.
  const float l = LocationAspect_ * OrthographicSizeMax_ -
                  OrthographicSizeMax_ * (camera->rect().width * AspectRatio_);
  const float x = Clamp(worldPos.x, -l, l);
  Tweens::Vector(this, camera->gameObject().localPosition(), {x, 0, worldPos.z}, ZoomOutTime,
                 Ease::ExponentialOut, [this](Vector3 v) { UpdateCameraPosition(v); });
}

void WorldController::ZoomOutWhole() {
  Camera* camera = CameraWorld.Get();
  if (!camera) return;
  ZoomOut({0, 0, camera->gameObject().localPosition().z});
}

void WorldController::ZoomIn(Vector3 worldPos) {
  Camera* camera = CameraWorld.Get();
  if (!camera) return;
  Tweens::StopAll(this);
  if (OrthographicSizeCurrent_ != OrthographicSizeMin_) {
    Tweens::Float(this, OrthographicSizeCurrent_, OrthographicSizeMin_, ZoomOutTime,
                  Ease::ExponentialOut, [this](float v) { UpdateZoomOut(v); });
  }
  // The target is not limited here: SetCameraPosition clamps each step to the size of that moment,
  // and the limits widen as the size shrinks.
  Tweens::Vector(this, camera->gameObject().localPosition(), worldPos, ZoomOutTime,
                 Ease::ExponentialOut, [this](Vector3 v) { UpdateCameraPosition(v); });
}

void WorldController::UpdateZoomOut(float value) {
  OrthographicSizeCurrent_ = value;
  UpdateCamera();
}

// Setting the present position again pulls the camera back inside the limits of the new size and
// tells coupled views about it.
void WorldController::UpdateCamera() {
  Camera* camera = CameraWorld.Get();
  if (!camera) return;
  camera->orthographicSize = OrthographicSizeCurrent_;
  SetCameraPosition(camera->gameObject().localPosition());
}

void WorldController::UpdateCameraPosition(Vector3 worldPos) {
  SetCameraPosition(worldPos);
}

// Writes the camera directly, without clamping and without raising UpdateCameraEvent, so two
// controllers synced to each other do not call back and forth endlessly. The size is kept even
// when there is no camera.
void WorldController::UpdateCameraHandler(Vector3 pos, float orthographicSize) {
  Camera* camera = CameraWorld.Get();
  OrthographicSizeCurrent_ = orthographicSize;
  if (!camera) return;
  camera->gameObject().SetLocalPosition(pos);
  camera->orthographicSize = orthographicSize;
}

}  // namespace quill
