#pragma once

#include <string>

#include "platform/engine/math_types.hpp"

namespace quill {

class Camera;
class FontMetrics;
class RectTransform;

// Conversions into a canvas's units and a text measure, without state.
class GUIUtils {
 public:
  // The sum of the advances of the message's characters in font at fontSize pixels.
  static int GetLengthOfMessage(const std::string& message, FontMetrics& font, int fontSize);
  // A point seen by camera, in canvasRect's units with the origin at the canvas centre.
  static Vector2 ScreenToCanvas(const Camera& camera, const RectTransform& canvasRect,
                                Vector2 screenPos);
  static Vector2 WorldToCanvas(const Camera& camera, const RectTransform& canvasRect,
                               Vector3 worldPosition);
};

}  // namespace quill
