/*
 * Keeps an outline material's parameters in step with the sprite on the same object. OnEnable
 * finds the renderer and sets the parameter names that LateUpdate uses as keys, so it has to run
 * first. LateUpdate then writes the texture rectangle and the pivot shift into mat_, where
 * GetVector reads them.
 */
#include "view/layout/sprite_outliner.hpp"

#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

void SpriteOutliner::Awake() {
  // A size set before waking is kept; otherwise 1 makes the pivot correction zero.
  if (!mat_.count("_Size")) mat_["_Size"] = {1, 0, 0, 0};
}

void SpriteOutliner::OnEnable() {
  spriteRenderer_ = GetComponent<SpriteRenderer>();
  property_Size_ = "_Size";
  property_SpriteUVs_ = "_SpriteUVs";
  property_PivotCorrection_ = "_PivotCorrection";
}

SpriteOutliner::Vector4 SpriteOutliner::GetVector(const std::string& name) const {
  const auto it = mat_.find(name);
  return it == mat_.end() ? Vector4{0, 0, 0, 0} : it->second;
}

void SpriteOutliner::LateUpdate() {
  if (!spriteRenderer_ || !spriteRenderer_->sprite) return;
  const SpritePtr& sprite = spriteRenderer_->sprite;
  const Rect r = sprite->rect;
  const Vector2 pivot{sprite->pivot.x * r.width, sprite->pivot.y * r.height};
  // A new "_Size" or a flipped renderer does not count as a change. With UpdateOnlyOnSpriteChange
  // set, they take effect at the next sprite or pivot change.
  const bool changed = !handledOnce_ || sprite != previousSprite_ || !(pivot == previoutPivot_);
  if (!UpdateOnlyOnSpriteChange || changed) {
    const float tw = sprite->texture ? static_cast<float>(sprite->texture->width()) : r.width;
    const float th = sprite->texture ? static_cast<float>(sprite->texture->height()) : r.height;
    if (tw > 0 && th > 0) {
      // Left, bottom, right and top as fractions of the texture: a 128 by 64 sprite at (128, 64)
      // in a 512 by 256 texture gives 0.25, 0.25, 0.5, 0.5.
      mat_[property_SpriteUVs_] = {r.x / tw, r.y / th, (r.x + r.width) / tw, (r.y + r.height) / th};
    }
    const float s = GetFloat(property_Size_);
    // One world unit per sprite pixel, so the correction stays in pixels.
    constexpr float pixelsPerUnit = 1;
    // The pivot's distance from the sprite's middle, mirrored by a flip. With width 100, pivot 25
    // and size 2, px is -25 and the correction -25; flipped, it is +25.
    const float px = spriteRenderer_->flipX ? r.width / 2 - pivot.x : pivot.x - r.width / 2;
    const float py = spriteRenderer_->flipY ? r.height / 2 - pivot.y : pivot.y - r.height / 2;
    mat_[property_PivotCorrection_] = {px * (s - 1) / pixelsPerUnit, py * (s - 1) / pixelsPerUnit,
                                       0, 0};
  }
  previousSprite_ = sprite;
  previoutPivot_ = pivot;
  handledOnce_ = true;
}

}  // namespace quill
