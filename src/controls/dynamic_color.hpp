#pragma once

#include "controls/i_dynamic_color.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill::controls {

// Tints the graphic on its object with the control's colour, its saturation and value scaled.
class DynamicColor : public Component, public IDynamicColor {
 public:
  bool keepAlpha = false;
  float vFactor = 1;
  float sFactor = 1;
  Ref<SceneObject> parentObject;

  void UpdateColor(Color c) override;
  SceneObject* ParentObject() const override { return parentObject.Get(); }
};

}  // namespace quill::controls
