#pragma once

#include "platform/engine/math_types.hpp"

namespace quill {

class SceneObject;

// What a pointer handler is told. Positions are screen pixels, origin at the lower left.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position{};
  // Movement since this pointer's previous event.
  Vector2 delta{};
  Vector2 pressPosition{};
  bool dragging = false;
  // The object whose handler took the press (nullptr when nothing did).
  SceneObject* pointerPress = nullptr;
  // The object that receives the drag events.
  SceneObject* pointerDrag = nullptr;
  // The topmost raycast target under the pointer for this event.
  SceneObject* pointerCurrentRaycast = nullptr;
  // The object the pointer is over, for enter and exit.
  SceneObject* pointerEnter = nullptr;
  bool eligibleForClick = false;
  // Set by a handler to stop the event going further (used by drags handed on to parents).
  bool used = false;
};

}  // namespace quill
