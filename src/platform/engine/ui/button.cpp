#include "platform/engine/ui/button.hpp"

#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/graphic.hpp"

namespace quill {

namespace {
Color Times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

Graphic* Button::Target() const {
  if (Graphic* target = targetGraphic.Get()) return target;
  return GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
  return interactable && CanvasGroup::InteractableAt(gameObject());
}

void Button::Start() {}

void Button::LateUpdate() {
  Graphic* g = Target();
  if (!g) return;
  // A new target (set later, or the own graphic once the set one is gone) starts from its own
  // colour; the colour held for the previous one is not its to take.
  if (g != shownTarget_.Get()) {
    shownTarget_ = g;
    shownState_ = 0;
  }
  const int state = !IsInteractable() ? 2 : (pressed_ && inside_) ? 1 : 0;
  if (state == shownState_) return;
  // The colour is taken whenever the button is at rest, so others may recolour it then.
  if (shownState_ == 0) baseColor_ = g->color;
  g->color = state == 0 ? baseColor_ : Times(baseColor_, state == 1 ? pressedColor : disabledColor);
  shownState_ = state;
}

void Button::OnPointerDown(PointerEventData&) {
  pressed_ = IsInteractable();
  inside_ = true;
}

void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
}

void Button::OnPointerEnter(PointerEventData&) {
  inside_ = true;
}

void Button::OnPointerExit(PointerEventData&) {
  inside_ = false;
}

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) ClickEvent.Invoke();
}

}  // namespace quill
