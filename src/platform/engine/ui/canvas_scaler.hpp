#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/math_types.hpp"

namespace quill {

// Sets its canvas's scale: a constant number of screen pixels per canvas unit, or a scale that
// follows the screen from a reference resolution, matching its width (0), its height (1) or a
// blend of the two in logarithmic steps.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vector2 referenceResolution{540, 960};
  float matchWidthOrHeight = 0;

  float ScaleFor(int screenWidth, int screenHeight) const;
};

}  // namespace quill
