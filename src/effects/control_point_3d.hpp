#pragma once

#include "platform/engine/math_types.hpp"

namespace quill {

// A point a 3D spline passes through, with the tangents of the segments that meet there.
// Smooth is kept for the editor that authored the point; the spline does not read it.
struct ControlPoint3D {
  Vector3 Position;
  Vector3 LeftTangent;
  Vector3 RightTangent;
  bool Smooth = false;
};

}  // namespace quill
