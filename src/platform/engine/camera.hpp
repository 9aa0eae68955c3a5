#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math_types.hpp"

namespace quill {

// An orthographic camera. Its view covers the viewport's pixel rectangle: 2 x orthographicSize
// world units high, that times the viewport's pixel aspect wide, centred on the camera.
class Camera : public Component {
 public:
  enum class ClearFlags { SolidColor, Nothing };

  float orthographicSize = 5;
  // Viewport as fractions of the screen; kept inside [0, 1] like the screen itself.
  Rect rect() const { return rect_; }
  void SetRect(Rect viewport);
  uint32_t cullingMask = 0xFFFFFFFFu;
  float depth = 0;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  ClearFlags clearFlags = ClearFlags::SolidColor;
  // Drawables below this sorting order are kept as one assembled picture of the view (see
  // ComposedView) and drawn again only when what they draw changes; the rest are drawn over it
  // every frame. Only a camera that clears can keep one. Unset, it draws everything each frame.
  std::optional<int> composedBelowOrder;

  // The viewport in screen pixels (origin lower left).
  Rect pixelRect() const;
  float aspect() const;

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;

  bool SeesLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }

  // Enabled cameras on active objects, in ascending depth (draw order).
  static std::vector<Camera*> AllCameras();
  static Camera* main();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Rect rect_{0, 0, 1, 1};
};

}  // namespace quill
