#pragma once

#include <cairo.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "differences/level_file.hpp"

using CairoSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

inline CairoSurface WrapSurface(cairo_surface_t* s) {
  return CairoSurface(s, &cairo_surface_destroy);
}

// A level's layer pictures, each read once from its folder; a picture may also be put in by
// name before it is on disk (a recoloured copy being tried).
class LayerPictures {
 public:
  explicit LayerPictures(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Null, with the reason in problem, when the picture is missing or not a PNG.
  cairo_surface_t* Get(const std::string& name, std::string& problem);
  void Put(const std::string& name, CairoSurface surface);

 private:
  std::filesystem::path folder_;
  std::map<std::string, CairoSurface> cache_;
};

// A box of picture pixels, y down: [X0, X1) x [Y0, Y1).
struct PixelBox {
  int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  bool Empty() const { return X1 <= X0 || Y1 <= Y0; }
  int Width() const { return X1 - X0; }
  int Height() const { return Y1 - Y0; }
};

PixelBox ToPixels(const quill::LevelFile& level, const quill::Rect& r);
PixelBox Intersect(const PixelBox& a, const PixelBox& b);
PixelBox Union(const PixelBox& a, const PixelBox& b);

// How the picture is composed around one group.
enum class Drawn {
  AsIs,      // every group as the first picture draws it
  Without,   // the group left out
  Mirrored,  // the group flipped left to right about its image's centre
  Colour,    // the group drawn in its colour look
  Variant,   // the group drawn in its variant look
};

// The picture as the game draws it (every group, every layer but masks, in drawing order) over
// the box, with the group drawn as asked. Answers false with the reason in problem when a layer
// picture cannot be read.
bool Compose(const quill::LevelFile& level, LayerPictures& pictures, const PixelBox& box,
             const quill::LevelFile::Group* group, Drawn drawn, CairoSurface& out,
             std::string& problem);
