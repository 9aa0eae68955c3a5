#pragma once

#include "platform/engine/render/draw_context.hpp"
#include "platform/engine/render/render_device.hpp"

namespace quill {

// A draw context whose space maps to output pixels by a uniform scale and an offset (an
// orthographic camera's world, a canvas), with an opacity multiplied into every colour.
class MappedDrawContext : public DrawContext {
 public:
  MappedDrawContext(RenderDevice& device, float scale, Vector2 offset)
      : device_(device), scale_(scale), offset_(offset) {}

  void DrawQuad(const Texture* texture, Rect source, const Quad& corners, Color tint,
                BlendMode blend) override;
  void DrawText(const TextRun& run) override;
  Vector2 ToScreen(Vector2 p) const override { return p * scale_ + offset_; }
  float PixelsPerUnit() const override { return scale_; }

  float alpha = 1;

 private:
  RenderDevice& device_;
  float scale_;
  Vector2 offset_;
};

}  // namespace quill
