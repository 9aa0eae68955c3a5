#pragma once

#include <functional>
#include <string>

#include "platform/engine/anim/animation_targets.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/render/draw_context.hpp"

namespace quill {

// One picture of a skeleton, on its own child object: the skeleton moves the object, sets the
// part's tint and picture, and draws its parts in their order (under a camera or a canvas
// alike, whatever the nesting of the part objects).
class SkeletonPart : public Component, public AnimationTarget {
 public:
  // Resolves picture names to sprites; by default "name" is ui/name.png of the asset cache.
  using SpriteLoader = std::function<SpritePtr(const std::string& name)>;
  static void SetSpriteLoader(SpriteLoader loader) { loader_ = std::move(loader); }

  Color color = Color::White();
  int order = 0;

  const std::string& spriteName() const { return spriteName_; }
  // An empty name hides the part.
  void SetSprite(const std::string& name);
  const SpritePtr& sprite() const { return sprite_; }

  void Draw(DrawContext& context) const;
  bool SetAnimatedValue(AnimatedProperty property, float value) override;

 private:
  static SpritePtr DefaultLoad(const std::string& name);
  static inline SpriteLoader loader_;

  std::string spriteName_;
  SpritePtr sprite_;
};

}  // namespace quill
