/*
 * Repaints only when handed a colour, and does nothing without a graphic on its object.
 */
#include "controls/dynamic_color.hpp"

#include "controls/color_hsv.hpp"
#include "platform/engine/ui/graphic.hpp"

namespace quill::controls {

void DynamicColor::UpdateColor(Color c) {
  Graphic* graphic = GetComponent<Graphic>();
  if (!graphic) return;
  Color tint = ScaleSaturationValue(c, sFactor, vFactor);
  // Alpha comes from the graphic or is 1, never from c.
  tint.a = keepAlpha ? graphic->color.a : 1;
  graphic->color = tint;
}

}  // namespace quill::controls
