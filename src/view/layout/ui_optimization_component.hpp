#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math_types.hpp"

namespace quill {

class RectTransform;
class UIOptimizationRecord;

// Culls the groups of a long horizontally scrolling panel: only groups that overlap the
// visible stretch stay active, so a panel of many pages costs what its visible pages cost.
class UIOptimizationComponent : public Component {
 public:
  RectTransform* RT = nullptr;
  std::vector<UIOptimizationRecord*> Records;

  void Scroll(Vector2 min, Vector2 max);
  // Sorts RT's direct children into the records whose bounds hold their middles.
  void Populate();
  // Each record's bounds from its rectangle and its direct children's.
  void FixMinMax();
};

}  // namespace quill
