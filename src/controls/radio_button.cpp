/*
 * SetValue and a release both store the value, clear isAnimated and call Animate, which then plays
 * one clip per change.
 */
#include "controls/radio_button.hpp"

#include "controls/radio_button_group.hpp"

namespace quill::controls {

void RadioButton::Awake() {
  LookUpAnim();
  if (value) Animate();
}

void RadioButton::Start() {
  UpdateColors();
}

void RadioButton::Animate() {
  if (isAnimated) return;
  isAnimated = true;
  if (value) {
    // The group turns the others off here, before this button's own clip starts.
    if (RadioButtonGroup* group = buttonGroup.Get()) group->Apply(this);
    PlayClip("radiobutton_on");
  } else {
    PlayClip("radiobutton_off");
  }
}

void RadioButton::SetValue(bool v) {
  if (v == value) return;
  isAnimated = false;
  value = v;
  Animate();
}

void RadioButton::OnPointerDown(PointerEventData&) {}

void RadioButton::OnPointerUp(PointerEventData&) {
  // A release cannot turn a button off, and reports nothing when it is already on.
  if (value) return;
  value = true;
  isAnimated = false;
  Animate();
  clickedEvent.Invoke();
}

}  // namespace quill::controls
