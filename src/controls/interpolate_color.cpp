/*
 * Clips only store a ratio; the blend reaches the graphic in LateUpdate, or at once when the
 * control hands over a colour.
 */
#include "controls/interpolate_color.hpp"

#include "controls/color_hsv.hpp"
#include "platform/engine/ui/graphic.hpp"

namespace quill::controls {

void InterpolateColor::Awake() {
  graphic_.Reset(GetComponent<Graphic>());
}

void InterpolateColor::UpdateColor(Color c) {
  graphic_.Reset(GetComponent<Graphic>());
  colorB = ScaleSaturationValue(c, sFactor, vFactor);
  // The ratio may be unchanged while colorB is new; -1 gets the repaint past ApplyRatio's check.
  lastRatio = -1;
  ApplyRatio();
}

bool InterpolateColor::SetAnimatedValue(AnimatedProperty property, float value) {
  if (property != AnimatedProperty::Ratio) return false;
  ratio = value;
  return true;
}

void InterpolateColor::LateUpdate() {
  ApplyRatio();
}

void InterpolateColor::ApplyRatio() {
  if (ratio == lastRatio) return;
  Graphic* graphic = graphic_.Get();
  if (!graphic) return;
  // Noted only once a graphic is found, so without one the ratio stays pending.
  lastRatio = ratio;
  Color c = Color::Lerp(colorA, colorB, ratio);
  c.a = graphic->color.a;
  graphic->color = c;
  newColor = c;
}

}  // namespace quill::controls
