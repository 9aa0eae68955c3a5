/*
 * Plays the sink and rise clips; the click is reported from the release itself, after the rise has
 * started.
 */
#include "controls/fab.hpp"

namespace quill::controls {

void FAB::Awake() {
  LookUpAnim();
}

void FAB::Start() {
  UpdateColors();
}

void FAB::OnPointerDown(PointerEventData&) {
  PlayClip("fab_down");
}

void FAB::OnPointerUp(PointerEventData&) {
  PlayClip("fab_up");
  clickedEvent.Invoke();
}

}  // namespace quill::controls
