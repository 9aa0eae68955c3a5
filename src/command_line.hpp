#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/backend.hpp"

namespace quill {

// Everything the command line can set. Parsing reports the first bad option by name. The
// backends see only their part (Backend()); the rest is the game's and the executable's.
struct CommandLine {
  std::optional<std::filesystem::path> dataDir;
  bool headless = false;
  int screenWidth = 540;
  int screenHeight = 960;
  bool screenGiven = false;
  std::optional<int64_t> frames;
  std::optional<std::filesystem::path> script;
  std::optional<uint32_t> seed;
  std::optional<std::string> clock;
  std::optional<std::string> language;
  std::string ads = "fill";
  std::string store = "ok";
  std::optional<std::filesystem::path> remoteConfig;
  std::optional<int> autoplay;
  bool printProfile = false;
  std::string scene = "Loader";
  std::optional<std::filesystem::path> assetDir;
  // Level folders to play after the shipped ones and those of the data folder's levels/.
  std::optional<std::filesystem::path> levelsDir;
  std::string renderer;  // the window's: "gl", "software" or empty to choose at start
  bool help = false;
  bool version = false;

  // Parses argv; on failure answers false and sets error to a message naming the option.
  static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
  static std::string Usage();
  // The per-user data directory: $XDG_DATA_HOME/quillmere or ~/.local/share/quillmere.
  static std::filesystem::path DefaultDataDir();

  BackendOptions Backend() const { return {screenWidth, screenHeight, frames, renderer}; }
};

}  // namespace quill
