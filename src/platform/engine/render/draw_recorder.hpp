#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/render/render_device.hpp"

namespace quill {

// A device that draws nothing and keeps the quads and text runs it is given, in output pixels,
// so a list of drawables can be told apart from what it drew on another frame and then be drawn
// on a real device with the very calls it made.
class DrawRecorder : public RenderDevice {
 public:
  struct Draw {
    const Texture* texture = nullptr;  // only while the recording's frame lasts
    uint64_t textureId = 0;            // what a comparison with another frame looks at,
    uint64_t textureGeneration = 0;    // with the version of its pixels
    Rect source;
    Quad corners{};
    Color tint;
    BlendMode blend = BlendMode::Standard;
    bool isText = false;
    TextRun text;
    bool operator==(const Draw& o) const {
      return textureId == o.textureId && textureGeneration == o.textureGeneration &&
             source == o.source && corners == o.corners && tint == o.tint && blend == o.blend &&
             isText == o.isText && text == o.text;
    }
  };

  DrawRecorder(int width, int height) : width_(width), height_(height) {}

  int width() const override { return width_; }
  int height() const override { return height_; }
  void BeginFrame(int width, int height) override;
  void EndFrame() override {}
  void SetClip(std::optional<PixelRect>) override {}
  void Clear(Color) override {}
  void DrawQuad(const Texture* texture, Rect source, const Quad& corners, Color tint,
                BlendMode blend) override;
  void DrawText(const TextRun& run) override;
  bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

  std::vector<Draw>& draws() { return draws_; }
  // Makes every recorded draw on device, in order.
  void Replay(RenderDevice& device) const;

 private:
  int width_, height_;
  std::vector<Draw> draws_;
};

}  // namespace quill
