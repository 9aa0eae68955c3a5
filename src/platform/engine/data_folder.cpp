/*
 * Picks the first usable base from the environment for the player's data folder, treating a
 * variable that is set but empty as unset.
 */
#include "platform/engine/data_folder.hpp"

#include <cstdlib>

namespace quill {

std::filesystem::path DataFolder::Default() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "quillmere";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "quillmere";
  return std::filesystem::current_path() / "quillmere-data";
}

}  // namespace quill
