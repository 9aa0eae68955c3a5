#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/render/draw_context.hpp"

namespace quill {

// Draws a sprite at the object's world transform, one world unit per sprite pixel, for every
// camera whose culling mask has the object's layer.
class SpriteRenderer : public Component, public Drawable {
 public:
  SpritePtr sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  BlendMode blendMode = BlendMode::Standard;
  int order = 0;

  void Draw(DrawContext& context) const override;
  int sortingOrder() const override { return order; }
  // World-space corners of the sprite as drawn (for hit tests and bounds).
  Quad WorldQuad() const;
};

}  // namespace quill
