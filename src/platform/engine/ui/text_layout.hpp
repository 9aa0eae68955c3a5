#pragma once

#include <string>
#include <vector>

#include "platform/engine/render/draw_context.hpp"
#include "platform/engine/ui/font_metrics.hpp"

namespace quill {

// A text run broken into lines of same-face pieces, in output pixels. Layout is independent of
// where the box stands, so a backend can cache it by text, size and box width.
struct TextLayout {
  struct Piece {
    FontMetrics::Face face;
    std::string text;
    float x, width;  // from the line's left edge
  };
  struct Line {
    std::vector<Piece> pieces;
    float width = 0;
  };

  std::vector<Line> lines;
  int pixelSize = 0;
  float lineHeight = 0, ascent = 0;

  // Breaks run.text for a box run.box.width wide: at spaces (a break eats the space it falls
  // on), between CJK characters (closing punctuation stays with the character before it), and
  // between the letters of a word wider than the whole box.
  static TextLayout Make(const TextRun& run, int pixelSize, FontMetrics& fonts);

  // Where line i starts (its left edge) and where its baseline lies, in output pixels with the
  // origin at the lower left, for the run's box and alignment.
  float LineLeft(const TextRun& run, size_t line) const;
  float Baseline(const TextRun& run, size_t line) const;
};

}  // namespace quill
