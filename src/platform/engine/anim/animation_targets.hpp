#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/anim/animated_property.hpp"

namespace quill {

class SceneObject;

// A component that takes animated values itself (a sprite's tint, an image's fill, a canvas
// group's opacity). Answer false for properties it does not have, so others may take them.
class AnimationTarget {
 public:
  virtual ~AnimationTarget() = default;
  virtual bool SetAnimatedValue(AnimatedProperty property, float value) = 0;
};

// Where animated values land. A property goes to the first AnimationTarget component of the
// object that takes it, then to the registered writers (for components that cannot derive
// from AnimationTarget), and transform properties finally to the object's transform.
class AnimationTargets {
 public:
  using Writer = std::function<bool(SceneObject&, AnimatedProperty, float)>;
  // Shows a named picture on an object (skeleton parts switching their sprite).
  using SpriteWriter = std::function<bool(SceneObject&, const std::string&)>;

  static void AddWriter(Writer writer) { writers_.push_back(std::move(writer)); }
  static void AddSpriteWriter(SpriteWriter writer) { spriteWriters_.push_back(std::move(writer)); }

  // True when something took the value.
  static bool Apply(SceneObject& object, AnimatedProperty property, float value);
  static bool ApplySprite(SceneObject& object, const std::string& sprite);

 private:
  static inline std::vector<Writer> writers_;
  static inline std::vector<SpriteWriter> spriteWriters_;
};

}  // namespace quill
