#pragma once

#include "platform/engine/component.hpp"

namespace quill {

// Scales a menu's holder so a panel laid out for a 540 x 960 screen takes the same share of any
// canvas: the play screen's canvas is 1080 units wide, the check scenes' 540, and a window may
// be any shape. The holder sits at the centre of a parent that covers the canvas.
class MenuPanelFit : public Component {
 public:
  static constexpr float DesignWidth = 540;
  static constexpr float DesignHeight = 960;

  // The scale for a parent of that size: the smaller of the two ratios.
  static float ScaleFor(float width, float height);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Fit();
};

}  // namespace quill
