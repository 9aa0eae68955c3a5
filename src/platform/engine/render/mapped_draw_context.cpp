/*
 * Converts quads and text runs from the context's space to output pixels, multiplies the context's
 * alpha into their colour and hands them to the render device.
 */
#include "platform/engine/render/mapped_draw_context.hpp"

#include <algorithm>
#include <cmath>

namespace quill {

void MappedDrawContext::DrawQuad(const Texture* texture, Rect source, const Quad& corners,
                                 Color tint, BlendMode blend) {
  tint.a *= alpha;
  // Only the Standard mode is dropped at zero alpha; additive and multiply quads still reach the
  // device.
  if (tint.a <= 0 && blend == BlendMode::Standard) return;
  Quad screen;
  for (size_t i = 0; i < 4; ++i)
    screen[i] = ToScreen(corners[i]);
  device_.DrawQuad(texture, source, screen, tint, blend);
}

void MappedDrawContext::DrawText(const TextRun& run) {
  TextRun out = run;
  out.color.a *= alpha;
  if (out.color.a <= 0 || run.text.empty()) return;
  // Text stays upright: its box becomes the screen rectangle around the mapped corners.
  const Vector2 a = ToScreen({run.box.x, run.box.y});
  const Vector2 b = ToScreen({run.box.xMax(), run.box.yMax()});
  // The minimum and the absolute differences keep the box's size positive even when the map
  // mirrors an axis.
  out.box = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  out.fontSize = run.fontSize * PixelsPerUnit();
  device_.DrawText(out);
}

}  // namespace quill
