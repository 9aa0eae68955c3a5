/*
 * Distributes a panel's children among group records and passes the visible stretch on to those
 * records as the panel scrolls. Populate assigns the children, FixMinMax then widens the bounds to
 * hold them, and Scroll relies on those bounds being current. Null entries in Records are skipped
 * throughout.
 */
#include "view/layout/ui_optimization_component.hpp"

#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "view/layout/ui_optimization_record.hpp"

namespace quill {

void UIOptimizationComponent::Scroll(Vector2 min, Vector2 max) {
  for (UIOptimizationRecord* record : Records) {
    if (record) record->SetVisible(min, max);
  }
}

void UIOptimizationComponent::FixMinMax() {
  for (UIOptimizationRecord* record : Records) {
    if (!record) continue;
    // Starting again from the record's own rectangle drops what earlier calls included, so bounds
    // can shrink when children have gone. A child that reaches beyond its group then keeps the
    // group shown while that child is in view.
    record->FitToRect();
    for (SceneObject* child : record->gameObject().children()) {
      if (const auto* rt = child->GetComponent<RectTransform>()) record->Include(rt->screenRect());
    }
  }
}

void UIOptimizationComponent::Populate() {
  if (!RT) return;
  std::vector<RectTransform*> rects;
  RT->gameObject().GetComponentsInChildren(rects, true);
  Log::Message("UIOptimizationComponent: " + std::to_string(rects.size()) + " rectangles");
  // Sorting uses the records' own rectangles. Widened bounds from an earlier FixMinMax could
  // overlap and draw children into the wrong group.
  for (UIOptimizationRecord* record : Records) {
    if (record) record->FitToRect();
  }
  for (SceneObject* child : RT->gameObject().children()) {
    // A group is not sorted into itself or another group.
    if (child->GetComponent<UIOptimizationRecord>()) continue;
    const auto* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    Log::Message(child->name());
    const Quad c = rt->GetWorldCorners();
    const Vector2 middle = (c[0] + c[2]) * 0.5f;
    for (UIOptimizationRecord* record : Records) {
      if (!record) continue;
      // Edges count as inside and the first match in Records order wins. With groups spanning 0 to
      // 100 and 100 to 200, a middle at 100 goes to whichever is listed first.
      if (middle.x >= record->Min.x && middle.x <= record->Max.x && middle.y >= record->Min.y &&
          middle.y <= record->Max.y) {
        child->SetParent(&record->gameObject(), true);
        break;
      }
    }
  }
}

}  // namespace quill
