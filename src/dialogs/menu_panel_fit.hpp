#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

// Scales a menu's holder so a panel laid out for a 540 x 960 screen takes the same share of any
// canvas: the play screen's canvas is 1080 units wide, the check scenes' 540, and a window may
// be any shape. The holder sits at the centre of a parent that covers the canvas, and is fitted
// again every frame, so a panel open while the window changes size follows it.
class MenuPanelFit : public Component {
 public:
  static constexpr float DesignWidth = 540;
  static constexpr float DesignHeight = 960;

  // The scale for a parent of that size: the smaller of the two ratios.
  static float ScaleFor(float width, float height);
  // What a panel is laid out in: a 540 x 960 "Holder" at root's centre, fitted to the canvas.
  static SceneObject* AddHolder(SceneObject* root);

  // A backdrop under the holder that must keep covering the parent however small the holder
  // is scaled (may be absent).
  Ref<SceneObject> Backdrop;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Fit();
};

}  // namespace quill
