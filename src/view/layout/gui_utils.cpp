/*
 * Measures a message by summing glyph widths, and turns screen or world points into canvas
 * positions by way of the camera's viewport.
 */
#include "view/layout/gui_utils.hpp"

#include "platform/engine/camera.hpp"
#include "platform/engine/ui/font_metrics.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/utf8.hpp"

namespace quill {
namespace {

// The viewport's middle becomes the canvas origin. On an 800 by 600 canvas, (0.75, 0.5) gives (600
// - 400, 300 - 300) = (200, 0).
Vector2 ViewportToCanvas(Vector3 v, const RectTransform& canvasRect) {
  const Rect r = canvasRect.rect();
  return {v.x * r.width - r.width / 2, v.y * r.height - r.height / 2};
}

}  // namespace

// Each code point is measured alone in the face chosen for it. The fraction is dropped once, from
// the sum: three advances of 4.5 give 13.
int GUIUtils::GetLengthOfMessage(const std::string& message, FontMetrics& font, int fontSize) {
  float length = 0;
  std::string one;
  for (const char32_t cp : DecodeUtf8(message)) {
    one.clear();
    AppendUtf8(one, cp);
    length += font.Width(font.FaceFor(cp, false), fontSize, one);
  }
  return static_cast<int>(length);
}

Vector2 GUIUtils::ScreenToCanvas(const Camera& camera, const RectTransform& canvasRect,
                                 Vector2 screenPos) {
  return ViewportToCanvas(camera.ScreenToViewportPoint({screenPos.x, screenPos.y, 0}), canvasRect);
}

Vector2 GUIUtils::WorldToCanvas(const Camera& camera, const RectTransform& canvasRect,
                                Vector3 worldPosition) {
  return ViewportToCanvas(camera.WorldToViewportPoint(worldPosition), canvasRect);
}

}  // namespace quill
