#pragma once

#include <string>

#include "platform/engine/affine2.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/render/draw_context.hpp"

namespace quill {

// Places a UI object inside its parent's rectangle. The anchors mark a region of the parent
// (fractions of its size); the pivot, as a fraction of this rectangle, sits at the point between
// the anchors picked by the pivot itself, moved by anchoredPosition; sizeDelta is what the size
// adds to the anchor region. The object's localPosition is added to anchoredPosition and its
// localScale and localRotation turn and stretch about the pivot, so the tweens and clips that
// move ordinary objects move UI the same way. World space of a canvas is screen pixels.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};
  Vector2 anchoredPosition{0, 0};

  // This rectangle in its own space, whose origin is the pivot.
  Rect rect() const;
  // Local space to screen pixels.
  Affine2 LocalToWorld() const;
  // Corners in screen pixels: lower-left, lower-right, upper-right, upper-left.
  Quad GetWorldCorners() const;
  // The axis-aligned screen rectangle around the corners.
  Rect screenRect() const;
  bool ContainsScreenPoint(Vector2 screen) const;

  // A new UI object under parent with its RectTransform.
  static RectTransform* Create(std::string name, SceneObject* parent);
  // The same, anchored at one point of the parent with a size and an offset from it (SetAnchor).
  static RectTransform* Create(std::string name, SceneObject* parent, Vector2 anchor, Vector2 size,
                               Vector2 position = {0, 0});

  // Shorthands for the usual layouts.
  void StretchToParent(float inset = 0);
  void SetAnchor(Vector2 anchor, Vector2 size, Vector2 position = {0, 0});
};

}  // namespace quill
