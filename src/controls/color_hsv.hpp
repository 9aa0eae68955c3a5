#pragma once

#include "platform/engine/math_types.hpp"

namespace quill::controls {

struct Hsv {
  float h = 0, s = 0, v = 0;  // hue in [0, 1), saturation and value in [0, 1]
};

// Alpha is left out of both: callers decide what alpha the result gets.
Hsv RgbToHsv(Color c);
Color HsvToRgb(Hsv hsv);
// c with its saturation times sFactor and its value times vFactor, each kept within [0, 1].
Color ScaleSaturationValue(Color c, float sFactor, float vFactor);

}  // namespace quill::controls
