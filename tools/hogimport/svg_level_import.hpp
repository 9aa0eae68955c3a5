#pragma once

#include <filesystem>
#include <string>

#include "hog_importer.hpp"

// A layered SVG picture straight to a playable level: exported to its layer PNGs and
// description in a hidden folder beside where the level goes, imported there, and only then
// put in place, so a refused picture leaves the level that was there before as it was.
class SvgLevelImport {
 public:
  // Where a level of that name goes by default: its own folder in the player's data folder,
  // where the game looks for added levels (<data>/levels/<id>/<id>.level).
  static std::filesystem::path DefaultLevelPath(const std::string& id);
  // The level's name from its file: the SVG's or the description's stem. Refused, with the
  // problem, when the game would not take it as a level folder's name.
  static bool LevelName(const std::filesystem::path& file, std::string& id, std::string& problem);

  // Imports svg into level, its layer PNGs beside it. In the level's own folder
  // (<dir>/<id>/<id>.level) nothing is touched until the new level is whole.
  static bool Import(const std::filesystem::path& svg, const std::filesystem::path& level,
                     const HogImportSettings& settings, std::string& problem);
};
