#pragma once

#include "platform/engine/ui/graphic.hpp"

namespace quill {

// A graphic that draws nothing but catches pointer events over its rectangle, so a screen
// can take taps on an area without showing anything there.
class EmptyGraphics : public Graphic {
 public:
  // Kept for the scenes that set it; hits are tested on the rectangle either way.
  bool CircleCollision = false;

  void Draw(DrawContext& context) const override;
};

}  // namespace quill
