// Loading a level as the game does: the level file, then every layer picture decoded through the
// engine's image codec; next to it, the decoding of the same pictures alone. The counter "ratio"
// is the first over the second, measured in the same iterations (goal: 1.2 or less), so the
// level file's own cost shows as what lies above 1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "differences/level_file.hpp"
#include "platform/engine/render/image_codec.hpp"
#include "platform/sdl/shared/sdl_image_codec.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::vector<fs::path> ShippedLevels() {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(QUILLMERE_ASSET_DIR) / "levels", ec)) {
    const fs::path file = entry.path() / (entry.path().filename().string() + ".level");
    if (fs::exists(file)) files.push_back(file);
  }
  return files;
}

std::vector<fs::path> LayerPictures(const fs::path& file) {
  std::vector<fs::path> pictures;
  if (const auto level = quill::LevelFile::Load(file)) {
    for (const auto& g : level->Groups) {
      for (const auto& layer : g.Layers)
        pictures.push_back(file.parent_path() / layer.Picture);
    }
  }
  return pictures;
}

double DecodeAll(const std::vector<fs::path>& pictures, benchmark::State& state) {
  const auto start = Clock::now();
  for (const fs::path& p : pictures) {
    auto texture = quill::ImageCodec::Current()->DecodePng(p);
    if (!texture) state.SkipWithError(("cannot decode " + p.string()).c_str());
    benchmark::DoNotOptimize(texture);
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_LevelLoadAgainstPictureDecode(benchmark::State& state) {
  quill::SdlImageCodec::InstallShared();
  static const std::vector<fs::path> levels = ShippedLevels();
  if (levels.empty()) {
    state.SkipWithError("no level files under the build's assets/levels");
    return;
  }
  std::vector<std::vector<fs::path>> pictures;
  for (const fs::path& file : levels)
    pictures.push_back(LayerPictures(file));
  double load = 0, decode = 0, file = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
      // The level as the game loads it: its file, then its pictures.
      const auto start = Clock::now();
      auto level = quill::LevelFile::Load(levels[i]);
      benchmark::DoNotOptimize(level);
      const double fileTime = std::chrono::duration<double>(Clock::now() - start).count();
      const double levelPictures = DecodeAll(pictures[i], state);
      file += fileTime;
      load += fileTime + levelPictures;
      // The same pictures alone.
      decode += DecodeAll(pictures[i], state);
    }
  }
  const double n = static_cast<double>(state.iterations() * levels.size());
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["file_ms"] = file / n * 1e3;
  state.counters["load_ms"] = load / n * 1e3;
  state.counters["decode_ms"] = decode / n * 1e3;
  state.counters["ratio"] = load / decode;
}
BENCHMARK(BM_LevelLoadAgainstPictureDecode)->Unit(benchmark::kMillisecond);

}  // namespace
