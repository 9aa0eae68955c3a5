#pragma once

#include <string>

#include "platform/engine/ui/graphic.hpp"

namespace quill {

class RectTransform;

// UTF-8 text laid out in the object's rectangle. Glyphs missing from the Latin font come from
// the CJK font, one glyph at a time. Without wrapping, lines run past the rectangle; text that
// does not fit vertically still draws (overflow is the author's to avoid).
class Text : public Graphic {
 public:
  Text() { color = Color(0.2f, 0.2f, 0.25f, 1); }

  std::string text;
  float fontSize = 28;
  bool bold = false;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1;

  // A new label on rt's object that lets taps through to what lies under it.
  static Text* AddTo(RectTransform* rt, const std::string& text, float fontSize, Color color,
                     TextAlignment alignment = TextAlignment::MiddleCenter);

  void Draw(DrawContext& context) const override;
};

}  // namespace quill
