/*
 * Press and release only play clips, the separate click event does the reporting, and entering or
 * leaving changes nothing but a flag.
 */
#include "controls/button.hpp"

namespace quill::controls {

void Button::Awake() {
  LookUpAnim();
}

void Button::Start() {
  UpdateColors();
}

void Button::OnPointerDown(PointerEventData&) {
  PlayClip(animDown);
}

void Button::OnPointerUp(PointerEventData&) {
  PlayClip(animUp);
}

void Button::OnPointerClick(PointerEventData&) {
  clickedEvent.Invoke();
}

void Button::OnPointerEnter(PointerEventData&) {
  entered = true;
}

void Button::OnPointerExit(PointerEventData&) {
  entered = false;
}

}  // namespace quill::controls
