#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Turns one layered SVG picture into what a layered image editor exports: a PNG per layer,
// cropped to the layer's ink, and the picture description XML naming them.
//
// Each top-level <g> of the SVG is a group, in drawing order: id (its name and group ID),
// data-type="item|element", data-difficulty (0 to 4), data-variant, and optionally
// data-collision="pixel|box" for an item. Child groups with data-layer="shadow|cover|mask" are the
// group's extra layers; everything else in it is its image. Layer PNGs are named
// <group>.png (the image) and <group>_shadow.png, <group>_cover.png, <group>_mask.png; the
// whole picture, every layer but the masks drawn in order, is preview.png. A second group of an
// item's id, with another data-variant, is that item's second version: a group of the same name
// in the description, its layers <group>_v<variant>.png and so on (drawn whatever its display
// or visibility, which may hide it in an editor), taking its class, kinds and collision from the
// first and left out of the preview.
//
// What the game's art rules refuse is refused here first, once, naming the element and the
// group: text, images, scripts, filters and foreign objects anywhere in the document, a size
// other than the picture size in px, an item without data-difficulty, and an item whose drawing
// reaches outside the picture.
struct HogExportSettings {
  // The size every level picture has, in px.
  int Width = 1280;
  int Height = 800;
};

class HogExporter {
 public:
  // Beside them, the whole picture with every item at a small size, for the house ads.
  static constexpr const char* PreviewFile = "preview.png";
  static constexpr int PreviewWidth = 640;

  // Writes <outDir>/<svg stem>.xml and the PNGs, making outDir if needed. On failure answers
  // false with one line naming the file and the group in problem; a group refused leaves the
  // description unwritten, so the build never imports half a picture.
  static bool Export(const std::filesystem::path& svg, const std::filesystem::path& outDir,
                     std::string& problem, const HogExportSettings& settings = {});

  // Elements that paint nothing by themselves (defs, metadata, gradients, ...): allowed beside
  // the groups at the top level and anywhere inside them.
  static bool IsResourceElement(std::string_view name);
  // Elements a level picture may not hold anywhere: text would not be translated, the others
  // do not render the same everywhere.
  static bool IsRefusedElement(std::string_view name);
};
