/*
 * Ties a graphic to its object's RectTransform: waking adds one if it is missing, and the default
 * hit test is false without one.
 */
#include "platform/engine/ui/graphic.hpp"

#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill {

RectTransform* Graphic::rectTransform() const {
  return GetComponent<RectTransform>();
}

void Graphic::Awake() {
  if (!rectTransform()) gameObject().AddComponent<RectTransform>();
}

bool Graphic::Raycast(Vector2 screen) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screen);
}

}  // namespace quill
