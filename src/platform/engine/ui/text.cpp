/*
 * Draws a label by packing its fields into a TextRun, with box and font size already converted to
 * screen pixels, and passing that to the DrawContext.
 */
#include "platform/engine/ui/text.hpp"

#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill {

void Text::Draw(DrawContext& context) const {
  const RectTransform* rt = rectTransform();
  if (!rt || text.empty() || color.a <= 0) return;
  TextRun run;
  run.text = text;
  // Text is laid out upright: a turned label keeps its box, not its angle.
  run.box = rt->screenRect();
  // The font size has to follow the same map as the box: at a vertical scale of 2, size 28 is
  // drawn at 56.
  run.fontSize = fontSize * rt->LocalToWorld().ScaleY();
  run.color = color;
  run.alignment = alignment;
  run.wrap = wrap;
  run.lineSpacing = lineSpacing;
  run.bold = bold;
  context.DrawText(run);
}

Text* Text::AddTo(RectTransform* rt, const std::string& text, float fontSize, Color color,
                  TextAlignment alignment) {
  auto* t = rt->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = alignment;
  t->raycastTarget = false;
  return t;
}

}  // namespace quill
