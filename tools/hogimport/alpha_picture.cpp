/*
 * Reads a PNG through cairo and keeps only its opacity, one byte per pixel in rows without
 * padding. On failure it returns false with a reason that leaves out the path, and the members
 * keep their former values.
 */
#include "alpha_picture.hpp"

#include <cairo.h>

#include <system_error>

bool AlphaPicture::Load(const std::filesystem::path& path, std::string& problem) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    problem = "is missing";
    return false;
  }
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  // cairo returns a surface object even when reading fails, so the status tells the outcome and
  // the surface is destroyed either way.
  const cairo_status_t status = cairo_surface_status(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    problem = std::string("cannot be read as a PNG (") + cairo_status_to_string(status) + ")";
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_surface_flush(surface);
  Width = cairo_image_surface_get_width(surface);
  Height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  // Starts wholly opaque, so formats without alpha need no copying; a 200 by 100 picture takes
  // 20000 bytes.
  Alpha.assign(static_cast<std::size_t>(Width) * Height, 255);
  for (int y = 0; y < Height; ++y) {
    const unsigned char* row = data + static_cast<std::size_t>(y) * stride;
    std::uint8_t* out = Alpha.data() + static_cast<std::size_t>(y) * Width;
    if (format == CAIRO_FORMAT_ARGB32) {
      const auto* pixels = reinterpret_cast<const std::uint32_t*>(row);
      for (int x = 0; x < Width; ++x)
        out[x] = static_cast<std::uint8_t>(pixels[x] >> 24);
    } else if (format == CAIRO_FORMAT_A8) {
      for (int x = 0; x < Width; ++x)
        out[x] = row[x];
    }
    // Every other format cairo gives a PNG (RGB24, RGB30) has no alpha: wholly opaque.
  }
  cairo_surface_destroy(surface);
  return true;
}
