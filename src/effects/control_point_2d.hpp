#pragma once

#include "platform/engine/math_types.hpp"

namespace quill {

// A point a 2D spline passes through, with the tangents of the segments that meet there.
// Smooth is kept for the editor that authored the point; the spline does not read it.
struct ControlPoint2D {
  Vector2 Position;
  Vector2 LeftTangent;
  Vector2 RightTangent;
  bool Smooth = false;
};

}  // namespace quill
