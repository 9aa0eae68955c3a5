/*
 * Loads an SVG, finds its pixel size, draws it scaled onto a cairo image surface and writes that
 * out as a PNG. The badInput flag stays true until drawing has succeeded, so a failure up to then
 * counts as bad input and a later one as a failed write.
 */
#include "svg_renderer.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>

namespace {

// GLib messages from the XML parser end in newlines; the tool prints one line per failure.
std::string Message(GError* gerror, const char* fallback) {
  std::string text = gerror ? gerror->message : fallback;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  return text;
}

// Document size in pixels: width/height if given, else the viewBox.
bool DocumentSize(RsvgHandle* handle, double* width, double* height) {
  // Fails when the size cannot be turned into pixels directly, such as a percentage width; the
  // viewBox then decides.
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, width, height)) return true;
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength w, h;
  RsvgRectangle viewBox;
  rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox,
                                       &viewBox);
  if (!hasViewBox) return false;
  *width = viewBox.width;
  *height = viewBox.height;
  return true;
}

}  // namespace

bool SvgRenderer::Render(const std::string& svgPath, const std::string& pngPath, double scale,
                         std::string* error, bool* badInput) {
  *badInput = true;
  GError* gerror = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(svgPath.c_str(), &gerror);
  if (!handle) {
    *error = svgPath + ": " + Message(gerror, "cannot load");
    // Message has already copied the text, so the GError can go.
    if (gerror) g_error_free(gerror);
    return false;
  }
  double width = 0, height = 0;
  if (!DocumentSize(handle, &width, &height) || width <= 0 || height <= 0) {
    *error = svgPath + ": document has no usable size (width/height or viewBox)";
    g_object_unref(handle);
    return false;
  }
  // Rounds up so a partial pixel at the edge is kept. The 1e-6 absorbs floating-point noise: 100 *
  // 1.1 gives slightly over 110 and would otherwise become 111.
  const int pixelWidth = int(std::ceil(width * scale - 1e-6));
  const int pixelHeight = int(std::ceil(height * scale - 1e-6));

  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
  cairo_t* cr = cairo_create(surface);
  // Uses the unrounded size, so rounding up the surface does not stretch the drawing.
  const RsvgRectangle viewport{0, 0, width * scale, height * scale};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!drawn) {
    *error = svgPath + ": " + Message(gerror, "cannot render");
    if (gerror) g_error_free(gerror);
    cairo_surface_destroy(surface);
    return false;
  }
  *badInput = false;
  const cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    *error = pngPath + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}
