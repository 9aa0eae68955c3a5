#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/affine2.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/render/draw_context.hpp"

namespace quill {

class Canvas;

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

 private:
  // Everything the world rectangle is made of, compared bit for bit: the fields above are
  // written directly by layouts, tweens and clips, so a change is found by looking, not told.
  struct Inputs {
    const void* parent = nullptr;
    const void* canvas = nullptr;
    uint64_t parentVersion = 0;
    float fields[18] = {};
  };
  // Brings rect_ and map_ up to date, its parents first; a walk up that compares, where the
  // uncached sums multiplied every parent's map again at every level.
  void Refresh() const;

  mutable uint64_t structure_ = ~uint64_t{0};
  mutable const RectTransform* parentRt_ = nullptr;
  mutable const quill::Canvas* canvas_ = nullptr;
  mutable Inputs inputs_{};
  mutable bool valid_ = false;
  mutable uint64_t version_ = 0;
  mutable Rect rect_{};
  mutable Affine2 map_{};
};

}  // namespace quill
