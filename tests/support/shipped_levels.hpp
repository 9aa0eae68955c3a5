#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/config/data_base.hpp"

namespace quill::test {

// The configured levels of the built assets in order, as the game reads them.
inline const std::vector<std::string>& ShippedLevels() {
  static const std::vector<std::string> levels = [] {
    std::vector<std::string> ids;
    for (const LevelConfig& level :
         DataBase::LoadFromFile(std::filesystem::path(QUILLMERE_ASSET_DIR) / "config" /
                                "metagame.xml")
             .Levels)
      ids.push_back(level.LocationID);
    return ids;
  }();
  return levels;
}

}  // namespace quill::test
