#pragma once

#include <climits>

#include "platform/engine/math_types.hpp"

namespace quill {

// One pointer slot of a camera controller.
class PointerData {
 public:
  static constexpr int FreeId = INT_MAX;

  // The slot holds a pressed pointer.
  bool Used = false;
  int Id = FreeId;
  // The pointer has started a drag.
  bool Drag = false;
  // The pointer took part in a pinch: lifting it never taps, even if it never moved.
  bool Pinch = false;
  // At the pointer's last recorded event, screen pixels.
  Vector2 Position{};
  // The movement reported with that event.
  Vector2 Delta{};

  // Frees the slot; where the pointer was stays recorded.
  void Clear() {
    Used = false;
    Id = FreeId;
    Drag = false;
    Pinch = false;
  }
};

}  // namespace quill
