#pragma once

#include "platform/engine/math_types.hpp"

namespace quill {

// One cubic Hermite segment in the plane: from V0 to V1, leaving along T0 and arriving along T1.
class HermitCurve2D {
 public:
  Vector2 V0, V1, T0, T1;

  HermitCurve2D() = default;
  HermitCurve2D(Vector2 v0, Vector2 v1, Vector2 t0, Vector2 t1) : V0(v0), V1(v1), T0(t0), T1(t1) {}

  // The point at t in 0..1, with z = 0.
  Vector3 Evaluate(float t) const;
};

}  // namespace quill
