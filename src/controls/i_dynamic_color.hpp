#pragma once

#include "platform/engine/math_types.hpp"

namespace quill {

class SceneObject;

namespace controls {

// A graphic of a control that takes its tint from the control's base colour.
class IDynamicColor {
 public:
  virtual ~IDynamicColor() = default;
  virtual void UpdateColor(Color c) = 0;
  // The control object this follower belongs to; only that control tints it.
  virtual SceneObject* ParentObject() const = 0;
};

}  // namespace controls
}  // namespace quill
