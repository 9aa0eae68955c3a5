#pragma once

#include <string>

// Renders one SVG document to a PNG with librsvg and cairo.
class SvgRenderer {
 public:
  // `scale` multiplies the document's intrinsic pixel size. On failure returns false with a
  // one-line reason in `error`; `badInput` tells a broken SVG from a failed write.
  static bool Render(const std::string& svgPath, const std::string& pngPath, double scale,
                     std::string* error, bool* badInput);
};
