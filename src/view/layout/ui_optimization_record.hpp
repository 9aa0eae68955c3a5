#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/math_types.hpp"

namespace quill {

// One group of a long horizontally scrolling panel, with its screen bounds; the panel shows
// only the groups that overlap the visible stretch.
class UIOptimizationRecord : public Component {
 public:
  Vector2 Min, Max;

  // Shown exactly when [Min.x, Max.x] overlaps [screenMin.x, screenMax.x], ends included;
  // heights are not compared.
  void SetVisible(Vector2 screenMin, Vector2 screenMax);
  // Min and Max from the group's own rectangle.
  void FitToRect();
  // Widened to include a rectangle.
  void Include(Rect rect);
};

}  // namespace quill
