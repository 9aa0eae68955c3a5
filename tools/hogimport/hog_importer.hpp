#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "differences/level_file.hpp"
#include "differences/photoshop_hog.hpp"

struct HogImportSettings {
  // Players tapping just beside a thin item expect to hit it, so every item's mask, and its
  // rectangle with it, grows by this many pixels in every direction (within the picture).
  int TapMargin = 12;
  // A pixel belongs to an item's mask from this alpha up (128 of 255: at least half opaque).
  int OpaqueAlpha = 128;
};

// Turns a picture description and its layer PNGs into a level: groups in drawing order, their
// layers placed in world units, and each item's collision (a Box layer gives the rectangle of
// that layer; otherwise a pixel mask from the Mask layer's alpha, or the Image layer's).
class HogImporter {
 public:
  // The PNGs are read beside the description. A description the game could not play is refused
  // with one line naming the file and the group in problem.
  static std::optional<quill::LevelFile> Import(const quill::PhotoshopHog& description,
                                                const std::filesystem::path& folder,
                                                const std::string& origin,
                                                const HogImportSettings& settings,
                                                std::string& problem);
  // Reads the description file, imports it and writes the level file, copying the layer PNGs
  // beside it when it goes to another folder.
  static bool ImportFile(const std::filesystem::path& description,
                         const std::filesystem::path& level, const HogImportSettings& settings,
                         std::string& problem);
};
