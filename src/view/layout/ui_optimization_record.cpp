/*
 * Holds one group's bounds and switches its object on or off by horizontal overlap. FitToRect sets
 * the bounds afresh, and Include then extends them.
 */
#include "view/layout/ui_optimization_record.hpp"

#include <algorithm>

#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill {

void UIOptimizationRecord::SetVisible(Vector2 screenMin, Vector2 screenMax) {
  const bool overlaps = Min.x <= screenMax.x && Max.x >= screenMin.x;
  // SetActive is called just when the state differs, so scrolling within a group's range causes no
  // repeated switching.
  if (gameObject().activeSelf() != overlaps) gameObject().SetActive(overlaps);
}

void UIOptimizationRecord::FitToRect() {
  const auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  const Rect r = rt->screenRect();
  Min = {r.x, r.y};
  Max = {r.xMax(), r.yMax()};
}

void UIOptimizationRecord::Include(Rect rect) {
  // Bounds can only grow here, so stale values persist unless FitToRect runs first.
  Min = {std::min(Min.x, rect.x), std::min(Min.y, rect.y)};
  Max = {std::max(Max.x, rect.xMax()), std::max(Max.y, rect.yMax())};
}

}  // namespace quill
