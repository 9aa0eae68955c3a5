#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "differences/level_file.hpp"

namespace quill {

// Reads the level file of a level a player added (folder/<id>.level), more warily than a
// shipped one since it came from outside: the file within AddedLevels::MaxLevelFileBytes, the
// picture it holds named id, and every layer picture a plain file of the folder (no symbolic
// link), within AddedLevels::MaxPictureBytes, and for a drawn layer a PNG whose header gives
// the layer's own size, so that nothing larger than the level's picture is ever decoded.
// Nothing, with the problem in one line, when any of that fails.
std::optional<LevelFile> LoadAddedLevelFile(const std::filesystem::path& folder,
                                            const std::string& id, std::string& problem);

// The width and height a PNG's first bytes give; nothing when they are not a PNG's start.
struct PngSize {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
};
std::optional<PngSize> ReadPngSize(std::string_view firstBytes);

}  // namespace quill
