#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/math_types.hpp"

namespace quill {

// Adapts one UI element to the screen when it is created: its scale on wide and normal
// screens, a normal-screen animation clip, height, text size and offset, and a width
// stretched to the main camera's view. It acts when it wakes, so it goes on the element after
// the rectangle, text and clip player it adjusts.
class UILayout : public Component {
 public:
  static constexpr float DefaultWideScale = 1.365f;

  float WideScale = 1.365f;
  bool Scale = false;
  bool Animation = false;
  float SizeY = 0;
  float FontSize = 0;
  bool RightLeftAlign = false;
  bool CustomWideScreenScale = false;
  float CustomWideScreenScaleValue = 0;
  bool CustomNormalScreenScale = false;
  float CustomNormalScreenScaleValue = 0;
  float NormalScreenOffsetX = 0;

  Vector3 WideScreenScale() const { return WideScreenScale_; }

 protected:
  void Awake() override;

 private:
  Vector3 WideScreenScale_;
};

}  // namespace quill
