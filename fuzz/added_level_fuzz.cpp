// A level a player added is read from outside: its level file and the first bytes of its
// pictures. The input's first 24 bytes stand for the start of every picture the level names and
// the rest for the level file. Whatever the bytes, the reader must either refuse the level with
// a reason or give a level of the folder's name whose every drawn picture, by its header, has
// exactly its layer's size, so no larger picture is ever decoded.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/added_level_file.hpp"

namespace {

// Every layer a group draws: its own and those of its second versions.
std::vector<quill::LevelFile::Layer> LayersOf(const quill::LevelFile::Group& g) {
  std::vector<quill::LevelFile::Layer> layers = g.Layers;
  for (const quill::LevelFile::Look& look : g.Looks)
    layers.insert(layers.end(), look.Layers.begin(), look.Layers.end());
  return layers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  using quill::LevelFile;
  constexpr size_t kHead = 24;
  if (size < kHead) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string_view head = bytes.substr(0, kHead);
  const std::string_view file = bytes.substr(kHead);

  static const fs::path folder =
      fs::temp_directory_path() / ("quill_added_level_fuzz_" + std::to_string(::getpid())) / "Fuzz";
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "Fuzz.level", std::ios::binary) << file;
  std::string problem;
  if (const auto level = LevelFile::Decode(file, problem)) {
    for (const LevelFile::Group& g : level->Groups) {
      for (const LevelFile::Layer& layer : LayersOf(g))
        std::ofstream(folder / layer.Picture, std::ios::binary) << head;
    }
  }

  problem.clear();
  const auto level = quill::LoadAddedLevelFile(folder, "Fuzz", problem);
  if (!level) {
    if (problem.empty()) __builtin_trap();
    return 0;
  }
  if (level->Name != "Fuzz") __builtin_trap();
  const auto png = quill::ReadPngSize(head);
  for (const LevelFile::Group& g : level->Groups) {
    for (const LevelFile::Layer& layer : LayersOf(g)) {
      if (layer.Kind == LevelFile::LayerType::Mask) continue;
      if (!png || static_cast<long>(png->Width) != std::lround(layer.WorldRect.width) ||
          static_cast<long>(png->Height) != std::lround(layer.WorldRect.height))
        __builtin_trap();
    }
  }
  return 0;
}
