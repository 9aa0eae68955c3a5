/*
 * Folds a frame's device events, in arrival order, into static state that holds until the next
 * BeginFrame. Pointers still down carry over, while wheel, back key and movement start again from
 * zero.
 */
#include "platform/engine/input.hpp"

#include <algorithm>

namespace quill {

// The result points into pointers_, so don't keep it past the next BeginFrame or Reset.
const PointerState* Input::GetPointer(int id) {
  for (const auto& p : pointers_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

void Input::Reset() {
  events_.clear();
  pointers_.clear();
  mousePosition_ = {};
  wheel_ = 0;
  back_ = false;
  multiTouch_ = true;
}

void Input::BeginFrame(std::vector<InputEvent> events) {
  events_ = std::move(events);
  wheel_ = 0;
  back_ = false;
  // Movement is per frame; a released pointer leaves the list in the frame of its release.
  for (auto& p : pointers_) {
    p.delta = {};
    p.pressedThisFrame = false;
  }
  for (const auto& e : events_) {
    switch (e.kind) {
      case InputEvent::Kind::PointerDown: {
        // With multi-touch off, a second pointer's press is dropped, so its later moves and
        // release match no entry.
        if (!multiTouch_ && !pointers_.empty() && e.pointerId != pointers_.front().id) break;
        std::erase_if(pointers_, [&](const PointerState& p) { return p.id == e.pointerId; });
        pointers_.push_back({e.pointerId, e.position, e.position, {}, true});
        if (e.pointerId == 0) mousePosition_ = e.position;
        break;
      }
      case InputEvent::Kind::PointerMove:
        for (auto& p : pointers_) {
          if (p.id == e.pointerId) {
            // Must precede the position update; x going 10, 14, 17 adds 4 + 3 = 7.
            p.delta += e.position - p.position;
            p.position = e.position;
          }
        }
        if (e.pointerId == 0) mousePosition_ = e.position;
        break;
      case InputEvent::Kind::PointerUp:
        // A tap pressed and released within one frame leaves no entry, only its events in
        // FrameEvents.
        std::erase_if(pointers_, [&](const PointerState& p) { return p.id == e.pointerId; });
        if (e.pointerId == 0) mousePosition_ = e.position;
        break;
      case InputEvent::Kind::Wheel:
        wheel_ += e.wheel;
        mousePosition_ = e.position;
        break;
      case InputEvent::Kind::BackKey:
        back_ = true;
        break;
      default:
        break;
    }
  }
}

}  // namespace quill
