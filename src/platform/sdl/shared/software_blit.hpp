#pragma once

#include <cstdint>
#include <vector>

namespace quill::blit {

// 32-bit pixels with alpha in the top byte (ARGB8888 or ABGR8888: the other three channels are
// treated alike, so their order does not matter as long as a colour is packed the same way).
struct Target {
  uint32_t* pixels = nullptr;
  int pitch = 0;  // bytes per row
  int width = 0, height = 0;
};
struct Image {
  const uint32_t* pixels = nullptr;
  int pitch = 0;
  int width = 0, height = 0;
};
// A half-open pixel rectangle, top-left origin.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

constexpr uint32_t kWhite = 0xFFFFFFFFu;

// How a source pixel s (already multiplied by the draw's colour) meets the target pixel d,
// channel by channel, as SDL's blend modes do: Copy d = s; Blend d = s * s.a + d * (1 - s.a)
// (alpha s.a + d.a * (1 - s.a)); Add d = d + s * s.a, alpha kept; Multiply d = s * d +
// d * (1 - s.a), alpha kept; Premultiplied d = s + d * (1 - s.a) in every channel, for a source
// whose colour is already multiplied by its alpha (something blended onto a clear picture).
// Every product is rounded to the nearest 1/255.
enum class Mode { Copy, Blend, Add, Multiply, Premultiplied };

// Sets every pixel of area (within clip and the target) to colour.
void Fill(const Target& target, Box clip, Box area, uint32_t colour);
// Lays colour, with its alpha, over every pixel of area.
void FillBlend(const Target& target, Box clip, Box area, uint32_t colour);
// Draws the from rectangle of image into the to rectangle of the target, only where to meets
// clip: each channel multiplied by mod's (x * m / 255), then laid on by mode. Where the sizes
// differ the picture is stretched bilinearly, sampling exactly where SDL_SoftStretchLinear
// samples the whole rectangle, so a clipped draw shows the same pixels as the part of an
// unclipped one. from must lie inside the image.
void Draw(const Target& target, Box clip, Box to, const Image& image, Box from, uint32_t mod,
          Mode mode);

// A corner of a turned quad: its place on the target (top-left origin) and in the picture (0..1).
struct Corner {
  float x, y, u, v;
};
// Draws a quad of four corners (two triangles, 0-1-2 and 0-2-3) as SDL's software renderer
// draws geometry: corners cut to whole pixels, pixels whose centres lie inside by the top-left
// rule, the nearest texel of the picture (or colour alone when image is null) multiplied by
// colour (x * m / 255), blended onto a clear picture: out receives that picture of the box
// at, the quad's bounds inside clip, its colours multiplied by their alpha, ready to be laid on
// with Mode::Premultiplied. False when nothing of it shows.
bool TurnedQuad(const Image* image, const Corner corners[4], uint32_t colour, Box clip,
                std::vector<uint32_t>& out, Box& at);
// How far off the target a corner or an edge is taken as it is (a million pixels, hundreds of
// screens); past it, it is held there, and a quad with a corner that is not a number shows
// nothing. Within it, the turned quad's edge functions times picture coordinates fit in 64 bits.
inline constexpr float kFarCorner = float(1 << 20);

namespace detail {
// One row of n pixels, as Draw does it, in plain C++ (the reference the vector code is held to).
void RowScalar(uint32_t* dst, const uint32_t* src, int n, uint32_t mod, Mode mode);
void Row(uint32_t* dst, const uint32_t* src, int n, uint32_t mod, Mode mode);
// Whether the widest vector code the processor has is used (AVX2 beside SSE2), so tests can
// hold both to the plain code; answers the setting before. Off where there is no AVX2.
bool SetWideVectors(bool on);
}  // namespace detail

}  // namespace quill::blit
