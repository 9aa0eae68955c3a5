/*
 * Rotates colours directly in Cairo's 32-bit pixels. A visible pixel has its alpha divided out,
 * goes to Lab, has its A and B pair rotated, and is converted back and premultiplied again. The
 * source is only read; the caller owns the new surface returned.
 */
#include "hue_turn.hpp"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "colour_vision.hpp"

CairoSurface HueTurned(cairo_surface_t* picture, double degrees) {
  cairo_surface_flush(picture);
  const int w = cairo_image_surface_get_width(picture);
  const int h = cairo_image_surface_get_height(picture);
  CairoSurface out = WrapSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  const unsigned char* from = cairo_image_surface_get_data(picture);
  const int fromStride = cairo_image_surface_get_stride(picture);
  // Any other format is taken as opaque: in RGB24 the top byte is undefined and cannot serve as
  // alpha.
  const bool alpha = cairo_image_surface_get_format(picture) == CAIRO_FORMAT_ARGB32;
  unsigned char* to = cairo_image_surface_get_data(out.get());
  const int toStride = cairo_image_surface_get_stride(out.get());
  const double turn = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(turn), s = std::sin(turn);
  for (int y = 0; y < h; ++y) {
    const auto* src =
        reinterpret_cast<const std::uint32_t*>(from + static_cast<size_t>(y) * fromStride);
    auto* dst = reinterpret_cast<std::uint32_t*>(to + static_cast<size_t>(y) * toStride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = src[x];
      const unsigned a = alpha ? p >> 24 : 255;
      if (a == 0) {
        dst[x] = 0;
        continue;
      }
      // Cairo keeps colours premultiplied by alpha.
      unsigned char rgb[3];
      for (int k = 0; k < 3; ++k) {
        const unsigned v = (p >> (16 - 8 * k)) & 0xFF;
        // Adding a / 2 rounds to nearest: v = 64 at a = 128 gives 16384 / 128 = 128. The cap
        // catches a channel larger than its alpha.
        rgb[k] = static_cast<unsigned char>(std::min(255u, (v * 255 + a / 2) / a));
      }
      Lab lab = ToLab(rgb);
      const double na = lab.A * c - lab.B * s, nb = lab.A * s + lab.B * c;
      lab.A = na;
      lab.B = nb;
      FromLab(lab, rgb);
      std::uint32_t q = static_cast<std::uint32_t>(a) << 24;
      for (int k = 0; k < 3; ++k)
        q |= static_cast<std::uint32_t>((rgb[k] * a + 127) / 255) << (16 - 8 * k);
      dst[x] = q;
    }
  }
  // Cairo must be told of pixels written directly before it draws from the surface.
  cairo_surface_mark_dirty(out.get());
  return out;
}
