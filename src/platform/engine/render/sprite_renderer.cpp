/*
 * Draws a sprite component and reports its world corners, both through DrawContext::SpriteQuad, so
 * hit tests agree with the picture, flips included.
 */
#include "platform/engine/render/sprite_renderer.hpp"

#include "platform/engine/scene_object.hpp"

namespace quill {

void SpriteRenderer::Draw(DrawContext& context) const {
  if (!sprite || color.a <= 0) return;
  context.DrawSprite(*sprite, gameObject(), color, blendMode, flipX, flipY);
}

Quad SpriteRenderer::WorldQuad() const {
  if (!sprite) return {};
  return DrawContext::SpriteQuad(*sprite, gameObject(), flipX, flipY);
}

}  // namespace quill
