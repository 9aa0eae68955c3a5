#pragma once

#include <string>

#include "differences/level_file.hpp"

// The groups of a level as JSON, for reviewing an import and for scripts: the picture's name and
// size, then per group its name, type, difficulty, collision type, rectangle (world units:
// x, y of the lower-left corner, width, height), mask width, rows and set-bit count.
class LevelDump {
 public:
  static std::string ToJson(const quill::LevelFile& level);
};
