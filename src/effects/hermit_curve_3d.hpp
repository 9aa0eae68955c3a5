#pragma once

#include "platform/engine/math_types.hpp"

namespace quill {

// One cubic Hermite segment in space: from V0 to V1, leaving along T0 and arriving along T1.
class HermitCurve3D {
 public:
  Vector3 V0, V1, T0, T1;

  HermitCurve3D() = default;
  HermitCurve3D(Vector3 v0, Vector3 v1, Vector3 t0, Vector3 t1) : V0(v0), V1(v1), T0(t0), T1(t1) {}

  // The point at t in 0..1.
  Vector3 Evaluate(float t) const;
};

}  // namespace quill
