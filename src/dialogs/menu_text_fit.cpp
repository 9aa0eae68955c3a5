/*
 * Sums a rough advance per character instead of measuring the real font, and after a text change
 * scales the font size by the ratio of the box width to that sum.
 */
#include "dialogs/menu_text_fit.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/utf8.hpp"

namespace quill {
namespace {

// Advance of one character in ems of a bold face, rounded up from DejaVu Sans Bold and
// WenQuanYi Micro Hei.
float Advance(char32_t c) {
  if (c == ' ') return 0.35f;
  if (c >= 0x1100) return 1.0f;  // Hangul, kana, CJK ideographs and full-width forms
  if (c == 'i' || c == 'l' || c == 'j' || c == 'I' || c == '.' || c == ',' || c == '\'' ||
      c == '!' || c == ':' || c == ';' || c == '|')
    return 0.38f;
  // Tested before the capitals below, whose ranges also hold M, W and the wide Cyrillic capitals
  // and would give them only 0.8.
  if (c == 'm' || c == 'w' || c == 'M' || c == 'W' || c == 0x0416 || c == 0x0436 || c == 0x0428 ||
      c == 0x0448 || c == 0x0429 || c == 0x0449 || c == 0x042E || c == 0x044E)
    return 1.05f;
  if ((c >= 'A' && c <= 'Z') || (c >= 0x0410 && c <= 0x042F)) return 0.8f;
  return 0.7f;
}

}  // namespace

float MenuTextFit::EstimateWidth(std::string_view text, float size) {
  float ems = 0;
  for (char32_t c : DecodeUtf8(text))
    ems += Advance(c);
  return ems * size;
}

float MenuTextFit::FitSize(std::string_view text, float width, float maxSize, float minSize) {
  const float wide = EstimateWidth(text, maxSize);
  if (wide <= width || wide <= 0) return maxSize;
  // Width grows linearly with size, so one division is enough: "Will" is 2.19 ems, 65.7 wide at
  // 30, and a width of 50 gives 22.8, floored to 22. minSize wins over the width.
  return std::max(minSize, std::floor(maxSize * width / wide));
}

void MenuTextFit::LateUpdate() {
  Text* label = GetComponent<Text>();
  const auto* rt = GetComponent<RectTransform>();
  if (!label || !rt) return;
  // Fitted_ starts empty, so Done_ makes a label that is empty at first still get its size set
  // once.
  if (Done_ && label->text == Fitted_) return;
  label->fontSize = FitSize(label->text, rt->rect().width, MaxSize, MinSize);
  Fitted_ = label->text;
  Done_ = true;
}

}  // namespace quill
