/*
 * Loads layer PNGs on demand and paints a level's groups, in order, into a pixel box cut from the
 * picture. Compose places each layer with ToPixels, skips those that miss the box, and takes the
 * rest from the LayerPictures cache. That cache owns the surfaces, so callers borrow them, while
 * the composed surface belongs to the caller.
 */
#include "layer_pictures.hpp"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace {

using quill::LevelFile;

cairo_operator_t OperatorFor(LevelFile::MaterialType material) {
  switch (material) {
    case LevelFile::MaterialType::Add:
      return CAIRO_OPERATOR_ADD;
    case LevelFile::MaterialType::Multiply:
      return CAIRO_OPERATOR_MULTIPLY;
    case LevelFile::MaterialType::Standard:
    case LevelFile::MaterialType::Solid:
      break;
  }
  return CAIRO_OPERATOR_OVER;
}

}  // namespace

// The pointer is borrowed from the cache and must not be used after a Put under the same name. A
// failed read is not cached, so a later call tries the file again.
cairo_surface_t* LayerPictures::Get(const std::string& name, std::string& problem) {
  auto found = cache_.find(name);
  if (found != cache_.end()) return found->second.get();
  const std::filesystem::path path = folder_ / name;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    problem = "layer picture " + path.string() + " is missing";
    return nullptr;
  }
  CairoSurface s = WrapSurface(cairo_image_surface_create_from_png(path.c_str()));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
    problem = "layer picture " + path.string() + " cannot be read (" +
              cairo_status_to_string(cairo_surface_status(s.get())) + ")";
    return nullptr;
  }
  cairo_surface_t* raw = s.get();
  cache_.emplace(name, std::move(s));
  return raw;
}

void LayerPictures::Put(const std::string& name, CairoSurface surface) {
  cache_.insert_or_assign(name, std::move(surface));
}

// World y runs up from the picture's centre, pixel y down from its top. In a 1920 x 1080 level, a
// rect at (-100, -50) sized 200 x 100 becomes X 860 to 1060, Y 490 to 590. Width and height are
// rounded apart from the position, so a layer's pixel size does not change with where it stands.
PixelBox ToPixels(const LevelFile& level, const quill::Rect& r) {
  const int x0 = static_cast<int>(std::lround(r.x + level.Width * 0.5f));
  const int y1 = static_cast<int>(std::lround(level.Height * 0.5f - r.y));
  return {x0, y1 - static_cast<int>(std::lround(r.height)),
          x0 + static_cast<int>(std::lround(r.width)), y1};
}

// Boxes that do not meet give reversed edges, so test Empty() before using the width or height.
PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
  return {std::max(a.X0, b.X0), std::max(a.Y0, b.Y0), std::min(a.X1, b.X1), std::min(a.Y1, b.Y1)};
}

// An empty box is passed over, or its coordinates would stretch the result.
PixelBox Union(const PixelBox& a, const PixelBox& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.X0, b.X0), std::min(a.Y0, b.Y0), std::max(a.X1, b.X1), std::max(a.Y1, b.Y1)};
}

bool Compose(const LevelFile& level, LayerPictures& pictures, const PixelBox& box,
             const LevelFile::Group* group, Drawn drawn, CairoSurface& out, std::string& problem) {
  out = WrapSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.Width(), box.Height()));
  cairo_t* cr = cairo_create(out.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  bool ok = true;
  for (const LevelFile::Group& g : level.Groups) {
    // Matched by address: group must point into level.Groups. With null or a copy, no group is
    // singled out.
    const bool target = &g == group;
    if (target && drawn == Drawn::Without) continue;
    const std::vector<LevelFile::Layer>* layers = &g.Layers;
    if (target && (drawn == Drawn::Colour || drawn == Drawn::Variant)) {
      const LevelFile::Look* look = g.FindLook(
          drawn == Drawn::Colour ? quill::DifferenceKind::Colour : quill::DifferenceKind::Variant);
      // Without the wanted look, the group keeps its ordinary layers.
      if (look) layers = &look->Layers;
    }
    // The game flips every layer about the centre of the image.
    double axis = 0;
    const bool mirrored = target && drawn == Drawn::Mirrored;
    if (mirrored) {
      if (const LevelFile::Layer* image = g.FindLayer(LevelFile::LayerType::Image)) {
        const PixelBox at = ToPixels(level, image->WorldRect);
        axis = (at.X0 + at.X1) * 0.5;
      }
    }
    for (const LevelFile::Layer& layer : *layers) {
      if (layer.Kind == LevelFile::LayerType::Mask) continue;
      PixelBox at = ToPixels(level, layer.WorldRect);
      if (mirrored) {
        const int width = at.Width();
        // Reflects the box about the image's centre: with the image at 100 to 200, a layer at 110
        // to 130 moves to 170 to 190.
        at.X0 = static_cast<int>(std::lround(2 * axis - at.X1));
        at.X1 = at.X0 + width;
      }
      // Tested before loading, so an unreadable picture outside the box does not fail the call.
      if (Intersect(at, box).Empty()) continue;
      cairo_surface_t* picture = pictures.Get(layer.Picture, problem);
      if (!picture) {
        ok = false;
        break;
      }
      cairo_save(cr);
      cairo_set_operator(cr, OperatorFor(layer.Material));
      if (mirrored) {
        // The negative scale draws leftwards, so the origin goes to the box's right edge.
        cairo_translate(cr, at.X1 - box.X0, at.Y0 - box.Y0);
        cairo_scale(cr, -1, 1);
        cairo_set_source_surface(cr, picture, 0, 0);
      } else {
        cairo_set_source_surface(cr, picture, at.X0 - box.X0, at.Y0 - box.Y0);
      }
      cairo_paint(cr);
      cairo_restore(cr);
    }
    if (!ok) break;
  }
  cairo_destroy(cr);
  cairo_surface_flush(out.get());
  return ok;
}
