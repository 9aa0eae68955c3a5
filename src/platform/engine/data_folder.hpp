#pragma once

#include <filesystem>

namespace quill {

// The player's data folder, where the game keeps its store, log and cache, and where the
// levels the player adds live, so that the game and the level tools agree on it.
class DataFolder {
 public:
  // $XDG_DATA_HOME/quillmere, else ~/.local/share/quillmere, else quillmere-data in the
  // working folder.
  static std::filesystem::path Default();
  // The levels a player adds, in the data folder's levels/.
  static std::filesystem::path LevelsOf(const std::filesystem::path& dataDir) {
    return dataDir / "levels";
  }
};

}  // namespace quill
