/*
 * Enlarges a background sprite's object when the screen is proportionally wider than the sprite,
 * and otherwise leaves its scale alone.
 */
#include "view/layout/ui_back_sprite.hpp"

#include "platform/engine/device.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

void UIBackSprite::Setup() {
  if (!SpriteRenderer || !SpriteRenderer->sprite) return;
  const float sh = static_cast<float>(Device::screenHeight());
  const float a = sh > 0 ? static_cast<float>(Device::screenWidth()) / sh : 0;
  const Sprite& s = *SpriteRenderer->sprite;
  if (s.height() <= 0) return;
  const float b = s.width() / s.height();
  if (a > b) {
    SceneObject& o = SpriteRenderer->gameObject();
    // The factor multiplies the scale already there, so repeated calls compound. A screen ratio of
    // 2 and a sprite ratio of 1.5 turn scale 1 into about 1.33.
    Vector3 scale = o.localScale() * (a / b);
    scale.z = 1;
    o.SetLocalScale(scale);
  }
}

}  // namespace quill
