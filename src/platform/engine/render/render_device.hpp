#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/render/draw_context.hpp"

namespace quill {

// Integer pixel rectangle of the output, origin at the lower left like the screen.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

// The drawing back end the renderer talks to; the SDL backends implement it over SDL_Renderer
// (the GPU in a window, the software renderer into a surface for headless runs). All
// coordinates are output pixels with the origin at the lower left.
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;
  // Starts a frame at the given output size (the device resizes its target when it can).
  virtual void BeginFrame(int width, int height) = 0;
  virtual void EndFrame() = 0;

  // Drawing outside the clip rectangle is discarded; nullopt clips to the whole output.
  virtual void SetClip(std::optional<PixelRect> clip) = 0;
  // Fills the clip rectangle (or the whole output) with colour, ignoring blending.
  virtual void Clear(Color color) = 0;
  virtual void DrawQuad(const Texture* texture, Rect source, const Quad& corners, Color tint,
                        BlendMode blend) = 0;
  // A text run whose box and font size are already in output pixels.
  virtual void DrawText(const TextRun& run) = 0;

  // The last drawn frame as RGBA bytes, top row first; false when the device cannot read back.
  virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;

  // Offscreen pictures, each standing for an area of the output and kept by the device under a
  // number the caller picks. Between BeginTarget and EndTarget everything drawn goes into the
  // picture instead of the output, in the output's own coordinates (and clipped to the area as
  // well as to the clip), so it comes out exactly as it would have on the output. A device
  // without them answers false and the caller draws to the output instead.
  virtual bool BeginTarget(int id, PixelRect area) {
    (void)id;
    (void)area;
    return false;
  }
  // Back to the output; false when something drawn could not go into the picture, which then
  // is not whole and must not be shown.
  virtual bool EndTarget() { return false; }
  // Copies a whole picture as it is onto its area of the output, inside the clip; false when
  // the device holds no whole picture under id (never made, or lost with a new renderer).
  virtual bool DrawTarget(int id) {
    (void)id;
    return false;
  }
  virtual void ReleaseTarget(int id) { (void)id; }

  // Draw calls issued since BeginFrame (quads, text runs, clears).
  int drawCalls() const { return drawCalls_; }
  // Output pixels written since BeginFrame (each draw's area inside the clip), the floor any
  // way of drawing the frame has to pay.
  int64_t pixelsTouched() const { return pixelsTouched_; }

 protected:
  int drawCalls_ = 0;
  int64_t pixelsTouched_ = 0;
};

}  // namespace quill
