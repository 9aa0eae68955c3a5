#pragma once

#include "platform/engine/affine2.hpp"
#include "platform/engine/render/draw_context.hpp"
#include "platform/engine/render/render_device.hpp"

namespace quill {

// A draw context whose space maps to output pixels by an affine map (an orthographic camera's
// world, a canvas, an object inside a UI rectangle), with an opacity multiplied into every
// colour.
class MappedDrawContext : public DrawContext {
 public:
  MappedDrawContext(RenderDevice& device, Affine2 map) : device_(device), map_(map) {}

  void DrawQuad(const Texture* texture, Rect source, const Quad& corners, Color tint,
                BlendMode blend) override;
  void DrawText(const TextRun& run) override;
  Vector2 ToScreen(Vector2 p) const override { return map_ * p; }
  float PixelsPerUnit() const override { return map_.ScaleY(); }

  float alpha = 1;

 private:
  RenderDevice& device_;
  Affine2 map_;
};

}  // namespace quill
