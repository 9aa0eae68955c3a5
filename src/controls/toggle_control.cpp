/*
 * Flips a two-state control on release and plays the clip of the new state once, each change of
 * value clearing isAnimated first, since Animate does nothing while it is set.
 */
#include "controls/toggle_control.hpp"

namespace quill::controls {

void ToggleControl::Awake() {
  LookUpAnim();
  if (value) Animate();
}

void ToggleControl::Start() {
  UpdateColors();
}

void ToggleControl::Animate() {
  if (isAnimated) return;
  isAnimated = true;
  PlayClip(value ? onClip_ : offClip_);
}

void ToggleControl::SetValue(bool v) {
  if (v == value) return;
  isAnimated = false;
  value = v;
  Animate();
}

void ToggleControl::OnPointerDown(PointerEventData&) {}

void ToggleControl::OnPointerUp(PointerEventData&) {
  value = !value;
  isAnimated = false;
  Animate();
  valueChangedEvent.Invoke(value);
}

}  // namespace quill::controls
