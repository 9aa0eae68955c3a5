#pragma once

#include <vector>

#include "platform/engine/component.hpp"

namespace quill {

class RenderDevice;

// A screen-space overlay drawn over every camera. Canvases draw by ascending sortingOrder;
// inside one, the UI objects below it draw in hierarchy order (later siblings on top).
// The canvas object gets a RectTransform covering the screen when it wakes.
class Canvas : public Component {
 public:
  int sortingOrder = 0;

  // Screen pixels per canvas unit, from a CanvasScaler on the same object (1 without one).
  float scaleFactor() const;
  // Draws the objects under this canvas in screen pixels.
  void Render(RenderDevice& device) const;

  // Enabled canvases on active objects, by ascending sortingOrder (then enabling order).
  static std::vector<Canvas*> AllCanvases();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace quill
