#pragma once

#include <string>
#include <vector>

#include "level_picture.hpp"

// Lays level pictures out one row each: the whole picture and, beside it, the picture without
// its items with every item's ink box outlined in the colour of its difficulty class.
class ContactSheet {
 public:
  static constexpr double kCellWidth = 640;
  static constexpr double kCellHeight = 400;

  // On failure returns false with a one-line reason in `error`.
  static bool Write(const std::vector<LevelPicture>& levels, const std::string& pngPath,
                    std::string* error);
};
