#include "platform/engine/anim/skeleton_part.hpp"

#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

SpritePtr SkeletonPart::DefaultLoad(const std::string& name) {
  return AssetCache::LoadSprite("ui/" + name + ".png");
}

void SkeletonPart::SetSprite(const std::string& name) {
  // Sprite keys set their picture on every frame they hold; one that cannot be had is looked
  // for (a file read and an error line) only when the key first asks for it.
  if (name == spriteName_) return;
  spriteName_ = name;
  if (name.empty()) {
    sprite_.reset();
    return;
  }
  sprite_ = loader_ ? loader_(name) : DefaultLoad(name);
}

void SkeletonPart::Draw(DrawContext& context) const {
  if (!sprite_ || color.a <= 0 || !gameObject().activeInHierarchy()) return;
  context.DrawSprite(*sprite_, gameObject(), color);
}

bool SkeletonPart::SetAnimatedValue(AnimatedProperty property, float value) {
  switch (property) {
    case AnimatedProperty::ColorR:
      color.r = value;
      return true;
    case AnimatedProperty::ColorG:
      color.g = value;
      return true;
    case AnimatedProperty::ColorB:
      color.b = value;
      return true;
    case AnimatedProperty::ColorA:
      color.a = value;
      return true;
    default:
      return false;
  }
}

}  // namespace quill
