/*
 * Reduces rectangle and sprite drawing to the virtual DrawQuad, which a concrete context
 * implements. Corners go lower-left, lower-right, upper-right, upper-left throughout, and
 * SpriteQuad is where pivot, object transform and flips are turned into that order.
 */
#include "platform/engine/render/draw_context.hpp"

#include "platform/engine/scene_object.hpp"

namespace quill {

void DrawContext::FillRect(Rect r, Color color, BlendMode blend) {
  FillQuad({Vector2{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}}, color,
           blend);
}

Quad DrawContext::SpriteQuad(const Sprite& sprite, const SceneObject& placement, bool flipX,
                             bool flipY) {
  // The pivot becomes the local origin: a 100 by 40 sprite with pivot (0.5, 0.5) spans x from -50
  // to 50 and y from -20 to 20.
  const float x0 = -sprite.pivot.x * sprite.rect.width;
  const float y0 = -sprite.pivot.y * sprite.rect.height;
  const float x1 = x0 + sprite.rect.width;
  const float y1 = y0 + sprite.rect.height;
  Quad q{placement.TransformPoint({x0, y0}).XY(), placement.TransformPoint({x1, y0}).XY(),
         placement.TransformPoint({x1, y1}).XY(), placement.TransformPoint({x0, y1}).XY()};
  // A flip mirrors the picture, not the placement: swap which corner each source corner meets.
  if (flipX) q = {q[1], q[0], q[3], q[2]};
  // This works on the result of flipX, so both flips together give {q2, q3, q0, q1}, the picture
  // turned by half a circle.
  if (flipY) q = {q[3], q[2], q[1], q[0]};
  return q;
}

void DrawContext::DrawSprite(const Sprite& sprite, const SceneObject& placement, Color tint,
                             BlendMode blend, bool flipX, bool flipY) {
  DrawQuad(sprite.texture.get(), sprite.rect, SpriteQuad(sprite, placement, flipX, flipY), tint,
           blend);
}

void DrawContext::DrawSpriteInRect(const Sprite& sprite, Rect r, Color tint, BlendMode blend) {
  DrawQuad(sprite.texture.get(), sprite.rect,
           {Vector2{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}}, tint,
           blend);
}

}  // namespace quill
