/*
 * Turns raw pointer events into handler calls, keeping one record per pointer id between events.
 * Process passes each event to Down, Move or Up, which raycast for the object under the pointer,
 * update the hover and then look for handlers from that object upwards. Down fixes the press and
 * drag objects that later moves and the release work with, so a drag goes on when the pointer
 * leaves its object. Of several enabled systems only the one in current_ delivers.
 */
#include "platform/engine/ui/event_system.hpp"

#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/graphic.hpp"
#include "platform/engine/ui/graphic_raycaster.hpp"
#include "platform/engine/ui/pointer_handlers.hpp"

namespace quill {

namespace {

// The nearest object from `from` upwards with an enabled component implementing H.
template <typename H>
H* FindHandler(SceneObject* from, SceneObject** at = nullptr) {
  // The search includes the starting object, so a hit on a label inside a button finds the
  // button's handler. A null start gives null, which lets callers pass a missed raycast or an
  // empty reference.
  for (SceneObject* o = from; o; o = o->parent()) {
    if (!o->activeInHierarchy() || o->IsDestroyed()) continue;
    for (const auto& c : o->components()) {
      if (!c->isActiveAndEnabled() || c->IsDestroyed()) continue;
      if (auto* h = dynamic_cast<H*>(c.get())) {
        if (at) *at = o;
        return h;
      }
    }
  }
  return nullptr;
}

}  // namespace

SceneObject* EventSystem::RaycastTop(Vector2 screen) {
  auto canvases = Canvas::AllCanvases();
  // Canvases come sorted from bottom to top, hence the reverse walk. One without a hit lets the
  // point through to the next below.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    auto* raycaster = (*it)->GetComponent<GraphicRaycaster>();
    if (!raycaster || !raycaster->isActiveAndEnabled()) continue;
    auto hits = raycaster->Raycast(screen);
    if (!hits.empty()) return hits.front()->owner();
  }
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.data.pointerCurrentRaycast != nullptr;
}

bool EventSystem::IsPointerDragging(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.data.dragging;
}

void EventSystem::Awake() {
  if (!current_) current_ = this;
}

void EventSystem::OnDestroy() {
  if (current_ == this) current_ = nullptr;
}

void EventSystem::OnEnable() {
  // The newest one leads, so a scene that brings its own takes over from one on its way out.
  current_ = this;
  if (hasSystem_) return;
  // The callback holds this, so OnDisable has to remove it.
  system_ = Engine::Current()->AddSystem(FramePhase::AfterInput, [this] {
    if (current_ == this && isActiveAndEnabled()) Process(Input::FrameEvents());
  });
  hasSystem_ = true;
}

void EventSystem::OnDisable() {
  if (hasSystem_ && Engine::Current()) Engine::Current()->RemoveSystem(system_);
  hasSystem_ = false;
  // A handler switching the system off is still being called with one of the records.
  if (processing_) {
    forgetPointers_ = true;
  } else {
    pointers_.clear();
  }
  if (current_ == this) current_ = nullptr;
}

// Copies the references into the plain pointers handlers read. It runs before each event and again
// whenever press or drag has changed.
void EventSystem::Refresh(PointerRecord& p) {
  p.data.pointerPress = p.press.Get();
  p.data.pointerDrag = p.drag.Get();
  p.data.pointerEnter = p.enter.Get();
}

void EventSystem::Process(const std::vector<InputEvent>& events) {
  using K = InputEvent::Kind;
  processing_ = true;
  for (const InputEvent& e : events) {
    // Switched off by a handler: the rest of the frame's input is not ours to deliver.
    if (forgetPointers_) break;
    if (e.kind != K::PointerDown && e.kind != K::PointerMove && e.kind != K::PointerUp) continue;
    PointerRecord& p = pointers_[e.pointerId];
    p.data.pointerId = e.pointerId;
    Refresh(p);
    if (e.kind == K::PointerDown) {
      Down(p, e.position);
    } else if (e.kind == K::PointerMove) {
      Move(p, e.position);
    } else {
      Up(p, e.position);
      // Fingers leave the screen; the mouse stays where it is and keeps its hover.
      if (e.pointerId != 0) {
        UpdateHover(p, nullptr);
        pointers_.erase(e.pointerId);
      }
    }
  }
  processing_ = false;
  if (forgetPointers_) {
    forgetPointers_ = false;
    pointers_.clear();
  }
}

void EventSystem::UpdateHover(PointerRecord& p, SceneObject* hit) {
  SceneObject* old = p.enter.Get();
  if (old == hit) return;
  IPointerExitHandler* oldExit = FindHandler<IPointerExitHandler>(old);
  IPointerEnterHandler* newEnter = FindHandler<IPointerEnterHandler>(hit);
  // Moving between parts of one control is not leaving it.
  if (oldExit && oldExit != FindHandler<IPointerExitHandler>(hit)) oldExit->OnPointerExit(p.data);
  // Set between the two calls: the exit handler still sees the object being left in pointerEnter,
  // the enter handler already sees the new one.
  p.enter.Reset(hit);
  p.data.pointerEnter = hit;
  if (newEnter && newEnter != FindHandler<IPointerEnterHandler>(old)) {
    newEnter->OnPointerEnter(p.data);
  }
}

void EventSystem::Down(PointerRecord& p, Vector2 at) {
  if (p.down) Up(p, p.data.position);  // a lost release: finish the old press first
  // A pointer's first event has no earlier position to measure from, so its delta is zero.
  p.data.delta = p.seen ? at - p.data.position : Vector2{0, 0};
  p.seen = true;
  p.data.position = at;
  p.data.pressPosition = at;
  p.data.dragging = false;
  p.data.used = false;
  p.data.eligibleForClick = true;
  p.down = true;
  SceneObject* hit = RaycastTop(at);
  p.data.pointerCurrentRaycast = hit;
  UpdateHover(p, hit);

  SceneObject* pressObj = nullptr;
  // The nearest pointer-down handler takes the press, even if a click handler sits closer to the
  // hit. Only without one does the click handler's object take it, so that click-only controls
  // work too.
  if (auto* h = FindHandler<IPointerDownHandler>(hit, &pressObj)) {
    p.press.Reset(pressObj);
    p.data.pointerPress = pressObj;
    h->OnPointerDown(p.data);
  } else if (FindHandler<IPointerClickHandler>(hit, &pressObj)) {
    p.press.Reset(pressObj);
  } else {
    p.press.Reset(nullptr);
  }
  // Looked up apart from the press, so a button can be pressed while a parent of it takes the
  // drag.
  SceneObject* dragObj = nullptr;
  FindHandler<IDragHandler>(hit, &dragObj);
  p.drag.Reset(dragObj);
  Refresh(p);
}

void EventSystem::Move(PointerRecord& p, Vector2 at) {
  p.data.delta = p.seen ? at - p.data.position : Vector2{0, 0};
  p.seen = true;
  p.data.position = at;
  SceneObject* hit = RaycastTop(at);
  p.data.pointerCurrentRaycast = hit;
  UpdateHover(p, hit);
  if (!p.down) return;
  SceneObject* dragObj = p.drag.Get();
  if (!dragObj) return;
  if (!p.data.dragging) {
    const float t = float(pixelDragThreshold);
    // Squared lengths save a root. At the default threshold of 10, an offset of (6, 7) gives 85 <
    // 100 and waits, while (6, 8) gives 100 and starts the drag.
    if ((at - p.data.pressPosition).SqrMagnitude() < t * t) return;
    p.data.dragging = true;
    p.data.eligibleForClick = false;
    if (auto* h = FindHandler<IBeginDragHandler>(dragObj)) h->OnBeginDrag(p.data);
  }
  // The move that starts a drag also delivers OnDrag, with that move's delta alone and not the
  // distance covered since the press.
  if (auto* h = FindHandler<IDragHandler>(dragObj)) h->OnDrag(p.data);
}

void EventSystem::Up(PointerRecord& p, Vector2 at) {
  if (!p.down) return;
  // A release at a new place is first played as a move, which can still start a drag and so cancel
  // the click.
  if (at != p.data.position) Move(p, at);
  p.data.delta = {0, 0};
  SceneObject* hit = RaycastTop(at);
  p.data.pointerCurrentRaycast = hit;
  Refresh(p);
  SceneObject* pressObj = p.press.Get();
  if (auto* h = FindHandler<IPointerUpHandler>(pressObj)) h->OnPointerUp(p.data);
  SceneObject* clickObj = nullptr;
  IPointerClickHandler* click = FindHandler<IPointerClickHandler>(hit, &clickObj);
  // Without a drag handler eligibleForClick survives every move, so a press that slides off and
  // comes back still clicks. The click handler must be on the press object itself: a child that
  // took the press gives its parent no click.
  if (click && pressObj && clickObj == pressObj && p.data.eligibleForClick) {
    click->OnPointerClick(p.data);
  }
  if (p.data.dragging) {
    if (auto* h = FindHandler<IEndDragHandler>(p.drag.Get())) h->OnEndDrag(p.data);
  }
  // Cleared only after the handlers have run, so OnEndDrag still sees dragging as true.
  p.down = false;
  p.data.dragging = false;
  p.data.eligibleForClick = false;
  p.press.Reset(nullptr);
  p.drag.Reset(nullptr);
  Refresh(p);
}

}  // namespace quill
