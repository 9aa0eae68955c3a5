#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The alpha plane of a PNG, one byte a pixel, rows from the top: all the import step needs of
// a layer picture.
struct AlphaPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Alpha;

  std::uint8_t At(int x, int y) const { return Alpha[static_cast<std::size_t>(y) * Width + x]; }

  // On failure answers false with the reason in problem ("is missing", "is not a PNG ...").
  bool Load(const std::filesystem::path& path, std::string& problem);
};
