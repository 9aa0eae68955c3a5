// One UiGallery frame at 1080 x 1920: Update of every component, then the software renderer
// drawing both cameras and the canvas. Draw calls per frame are reported beside the time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/headless/software_renderer.hpp"
#include "scenes/dev/ui_gallery_scene.hpp"

namespace {

void BM_UiGalleryFrame(benchmark::State& state) {
  const std::filesystem::path assets(QUILLMERE_ASSET_DIR);
  quill::Device::SetAssetDirectory(assets);
  quill::Device::SetScreenSize(1080, 1920);
  quill::Engine engine;
  quill::SoftwareRenderer renderer;
  if (!renderer.Init(assets / "fonts")) {
    state.SkipWithError("no fonts or drawing surface");
    return;
  }
  renderer.Attach(engine);
  quill::RegisterUiGalleryScene(engine);
  engine.LoadScene("UiGallery", quill::LoadSceneMode::Single);
  // Warm up: textures uploaded and text laid out once, as in a running game.
  for (int i = 0; i < 3; ++i)
    engine.Tick(1.0f / 60);
  for (auto _ : state)
    engine.Tick(1.0f / 60);
  state.counters["draw_calls"] = renderer.renderer()->lastDrawCalls();
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  engine.Shutdown();
}
BENCHMARK(BM_UiGalleryFrame)->Unit(benchmark::kMillisecond);

}  // namespace
