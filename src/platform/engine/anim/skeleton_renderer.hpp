#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/render/draw_context.hpp"

namespace quill {

// Draws the parts of the SkeletonAnimation on its object, for the cameras that see the
// object's layer or the canvas it lives under. The player adds it when it builds its parts.
class SkeletonRenderer : public Component, public Drawable {
 public:
  void Draw(DrawContext& context) const override;
  int sortingOrder() const override;
};

}  // namespace quill
