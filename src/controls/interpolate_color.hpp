#pragma once

#include "controls/i_dynamic_color.hpp"
#include "platform/engine/anim/animation_targets.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {
class Graphic;
}

namespace quill::controls {

// Blends the graphic on its object from colorA (ratio 0) to the control's colour (ratio 1,
// saturation and value scaled), keeping the graphic's alpha. Clips drive ratio ("ratio").
class InterpolateColor : public Component, public IDynamicColor, public AnimationTarget {
 public:
  float ratio = 0;
  Color colorA{0.85f, 0.85f, 0.85f, 1};
  Color colorB = Color::White();
  Ref<SceneObject> parentObject;
  float vFactor = 1;
  float sFactor = 1;
  // The colour last applied.
  Color newColor = Color::White();
  float lastRatio = -1;

  void UpdateColor(Color c) override;
  SceneObject* ParentObject() const override { return parentObject.Get(); }
  bool SetAnimatedValue(AnimatedProperty property, float value) override;

 protected:
  void Awake() override;
  // After the clips of the frame, so a ratio they set shows in the same frame.
  void LateUpdate() override;

 private:
  void ApplyRatio();
  Ref<Graphic> graphic_;
};

}  // namespace quill::controls
