#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/math_types.hpp"
#include "platform/engine/render/sprite.hpp"

namespace quill {

class SpriteRenderer;

// Feeds an outline material the sprite's place in its texture and the pivot correction that
// keeps a grown outline centred on the picture. The engine packs no atlases, so every sprite
// is a plain rectangle of its texture. Needs a SpriteRenderer on the same object.
class SpriteOutliner : public Component {
 public:
  using Vector4 = std::array<float, 4>;

  bool UpdateOnlyOnSpriteChange = true;

  // The material's parameters by name ("_Size", "_SpriteUVs", "_PivotCorrection"); "_Size"
  // is how much larger than the sprite the outline draws, set by the scene.
  Vector4 GetVector(const std::string& name) const;
  float GetFloat(const std::string& name) const { return GetVector(name)[0]; }
  void SetVector(const std::string& name, Vector4 value) { mat_[name] = value; }
  void SetFloat(const std::string& name, float value) { mat_[name] = {value, 0, 0, 0}; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  SpriteRenderer* spriteRenderer_ = nullptr;
  std::map<std::string, Vector4> mat_;
  std::string property_Size_, property_SpriteUVs_, property_PivotCorrection_;
  SpritePtr previousSprite_;
  Vector2 previoutPivot_;
  bool handledOnce_ = false;
};

}  // namespace quill
