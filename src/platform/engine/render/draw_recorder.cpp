/*
 * Turns drawing calls into plain records and plays them back on another device. BeginFrame empties
 * the list, the draw methods append in call order, and Replay reads it unchanged.
 */
#include "platform/engine/render/draw_recorder.hpp"

#include "platform/engine/render/texture.hpp"

namespace quill {

void DrawRecorder::BeginFrame(int width, int height) {
  width_ = width;
  height_ = height;
  draws_.clear();  // keeps its room: a view records about as much every frame
}

void DrawRecorder::DrawQuad(const Texture* texture, Rect source, const Quad& corners, Color tint,
                            BlendMode blend) {
  Draw& d = draws_.emplace_back();
  d.texture = texture;
  // Copied now so that comparing records later never follows the pointer. No texture counts as id
  // 0, which no texture has because ids start at 1.
  d.textureId = texture ? texture->id() : 0;
  d.textureGeneration = texture ? texture->generation() : 0;
  d.source = source;
  d.corners = corners;
  d.tint = tint;
  d.blend = blend;
}

void DrawRecorder::DrawText(const TextRun& run) {
  Draw& d = draws_.emplace_back();
  d.isText = true;
  d.text = run;
}

void DrawRecorder::Replay(RenderDevice& device) const {
  for (const Draw& d : draws_) {
    if (d.isText) {
      device.DrawText(d.text);
    } else {
      device.DrawQuad(d.texture, d.source, d.corners, d.tint, d.blend);
    }
  }
}

}  // namespace quill
