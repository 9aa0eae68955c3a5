#include "platform/engine/ui/canvas_scaler.hpp"

#include <algorithm>
#include <cmath>

namespace quill {

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 ||
      screenHeight <= 0) {
    return 1;
  }
  // Blending in log space makes a screen twice as wide and half as high come out at 1.
  const float lw = std::log2(float(screenWidth) / referenceResolution.x);
  const float lh = std::log2(float(screenHeight) / referenceResolution.y);
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(lw + (lh - lw) * m);
}

}  // namespace quill
