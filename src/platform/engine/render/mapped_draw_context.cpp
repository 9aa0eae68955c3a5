#include "platform/engine/render/mapped_draw_context.hpp"

namespace quill {

void MappedDrawContext::DrawQuad(const Texture* texture, Rect source, const Quad& corners,
                                 Color tint, BlendMode blend) {
  tint.a *= alpha;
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
  const Vector2 lo = ToScreen({run.box.x, run.box.y});
  out.box = {lo.x, lo.y, run.box.width * scale_, run.box.height * scale_};
  out.fontSize = run.fontSize * scale_;
  device_.DrawText(out);
}

}  // namespace quill
