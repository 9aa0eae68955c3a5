// The import step on the shipped levels as the build made them: each level's description and
// layer PNGs to a level in memory. The counter "s_per_MP" is seconds per megapixel of layer
// pictures read; margin 0 against margin 12 shows what growing the masks costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "differences/photoshop_hog.hpp"
#include "hog_importer.hpp"
#include "platform/engine/xml/xml.hpp"

namespace {

namespace fs = std::filesystem;

struct Source {
  fs::path Folder;
  quill::PhotoshopHog Description;
  double Megapixels = 0;
};

std::vector<Source> ShippedDescriptions() {
  std::vector<Source> sources;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(QUILLMERE_ASSET_DIR) / "levels", ec)) {
    const fs::path xml = entry.path() / (entry.path().filename().string() + ".xml");
    std::ifstream in(xml);
    if (!in) continue;
    std::stringstream text;
    text << in.rdbuf();
    Source s{entry.path(), quill::XML::DeserializeFromString<quill::PhotoshopHog>(text.str()), 0};
    for (const auto& g : s.Description.Groups) {
      for (const auto& layer : g.Layers)
        s.Megapixels += layer.Width * layer.Height / 1e6;
    }
    sources.push_back(std::move(s));
  }
  return sources;
}

void BM_ImportShippedLevels(benchmark::State& state) {
  static const std::vector<Source> sources = ShippedDescriptions();
  if (sources.empty()) {
    state.SkipWithError("no exported levels under the build's assets/levels");
    return;
  }
  HogImportSettings settings;
  settings.TapMargin = static_cast<int>(state.range(0));
  double megapixels = 0;
  for (const Source& s : sources)
    megapixels += s.Megapixels;
  for (auto _ : state) {
    for (const Source& s : sources) {
      std::string problem;
      auto level =
          HogImporter::Import(s.Description, s.Folder, s.Folder.string(), settings, problem);
      if (!level) state.SkipWithError(problem.c_str());
      benchmark::DoNotOptimize(level);
    }
  }
  state.counters["levels"] = static_cast<double>(sources.size());
  state.counters["MP"] = megapixels;
  state.counters["s_per_MP"] = benchmark::Counter(
      megapixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ImportShippedLevels)->Arg(0)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace
