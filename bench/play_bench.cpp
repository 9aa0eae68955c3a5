// A running level as the game runs it: the Loader scene starts the game, the cleanup scene
// loads "Hog" and the first level's picture scene, and frames of 1/60 s run in-process until
// the play screen is in Play. Then:
// Each timed run is kept to a few seconds of game time, well inside the level's clock.
//   play/update            one frame's update of the running level (no renderer), whose share
//                          of a 60 fps frame is printed as frame_share (goal 1 % or less)
//   play/update_render     update plus the software render at 1080 x 1920 (goal 25 % or less)
//   play/cold_start_binary quillmere --headless --frames N, N the frames the in-process run
//                          took to reach Play (a fixed step, so the same frames), from process
//                          start to exit; its ratio to the decode time of every picture decoded
//                          on the way (each timed as it was decoded in-process) is printed
//                          as against_decode
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include "run_process.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/silent_audio_device.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/render/image_codec.hpp"
#include "platform/engine/render/renderer.hpp"
#include "platform/engine/storage.hpp"
#include "platform/headless/software_renderer.hpp"
#include "platform/outside/ads_service_local.hpp"
#include "platform/outside/outside_services.hpp"
#include "platform/outside/remote_config_file.hpp"
#include "platform/outside/store_service_sandbox.hpp"
#include "scenes/game_scenes.hpp"
#include "session/game_differences_dialog.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using quill::bench::RunProcess;
constexpr double kFrame = 1.0 / 60;

// Times every picture decode on its way to the shared codec.
class TimingCodec : public quill::ImageCodec {
 public:
  explicit TimingCodec(quill::ImageCodec* inner) : inner_(inner) {}
  std::shared_ptr<quill::Texture> DecodePng(const fs::path& file) override {
    const auto start = Clock::now();
    auto t = inner_->DecodePng(file);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    ++count;
    return t;
  }
  bool EncodePng(const fs::path& file, const std::vector<uint8_t>& rgba, int w, int h) override {
    return inner_->EncodePng(file, rgba, w, h);
  }
  double seconds = 0;
  int count = 0;

 private:
  quill::ImageCodec* inner_;
};

// The game's start-up in-process, as main does it without a backend: storage in a fresh data
// folder, the stand-in ads and store, the game's scenes, the Loader first.
struct RunningLevel {
  RunningLevel() {
    fs::remove_all(data);
    fs::create_directories(data);
    quill::Device::Reset();
    quill::Device::SetAssetDirectory(QUILLMERE_ASSET_DIR);
    quill::Device::SetScreenSize(1080, 1920);
    quill::Storage::Open(data / "storage.xml");
    quill::OutsideServices::Install({.ads = &ads, .store = &store, .remoteConfig = &remoteConfig});
    quill::AudioDevice::SetCurrent(&audio);
    engine = std::make_unique<quill::Engine>();
    renderer = std::make_unique<quill::SoftwareRenderer>();
    rendererOk = renderer->Init(fs::path(QUILLMERE_ASSET_DIR) / "fonts");
    // Every picture decoded anew, as in a fresh process.
    quill::AssetCache::Clear();
    previousCodec = quill::ImageCodec::Current();
    codec = std::make_unique<TimingCodec>(previousCodec);
    quill::ImageCodec::Install(codec.get());
    quill::RegisterGameScenes(*engine);
    engine->LoadScene("Loader", quill::LoadSceneMode::Single);
    // Drawn on the way, as the binary draws every headless frame.
    renderer->Attach(*engine);
    for (; frames < 60 * 60 && !InPlay(); ++frames)
      engine->Tick(float(kFrame));
  }
  ~RunningLevel() {
    engine->Shutdown();
    quill::ImageCodec::Install(previousCodec);
    renderer.reset();
    engine.reset();
    quill::AudioDevice::SetCurrent(nullptr);
    quill::Device::Reset();
  }
  static bool InPlay() {
    const quill::GameDifferencesDialog* screen = quill::GameDifferencesDialog::Instance();
    return screen && screen->IsPlay();
  }

  const fs::path data = fs::temp_directory_path() / "quillmere_play_bench";
  quill::RemoteConfigFile remoteConfig;
  quill::LocalAdsService ads;
  quill::SandboxStore store;
  quill::SilentAudioDevice audio;
  std::unique_ptr<quill::Engine> engine;
  std::unique_ptr<quill::SoftwareRenderer> renderer;
  std::unique_ptr<TimingCodec> codec;
  quill::ImageCodec* previousCodec = nullptr;
  bool rendererOk = false;
  int frames = 0;
};

// One frame's drawing by what is drawn (picture name, its size on screen and the blend), for
// the note printed after the update-and-render benchmark.
class TimingDevice : public quill::RenderDevice {
 public:
  explicit TimingDevice(quill::RenderDevice& inner) : inner_(inner) {}
  int width() const override { return inner_.width(); }
  int height() const override { return inner_.height(); }
  void BeginFrame(int w, int h) override { inner_.BeginFrame(w, h); }
  // The software device holds most drawing back and does it in bands when the frame ends (or
  // before a turned quad, whose time it then joins): that share is counted here.
  void EndFrame() override {
    const auto start = Clock::now();
    inner_.EndFrame();
    Spent("(bands at the frame's end)", start);
  }
  void SetClip(std::optional<quill::PixelRect> clip) override { inner_.SetClip(clip); }
  void Clear(quill::Color c) override {
    const auto start = Clock::now();
    inner_.Clear(c);
    Spent("clear", start);
  }
  void DrawQuad(const quill::Texture* t, quill::Rect s, const quill::Quad& q, quill::Color c,
                quill::BlendMode b) override {
    const auto start = Clock::now();
    inner_.DrawQuad(t, s, q, c, b);
    const float w = std::fabs(q[1].x - q[0].x), h = std::fabs(q[3].y - q[0].y);
    char what[160];
    std::snprintf(what, sizeof what, "%s %.0fx%.0f from %.0fx%.0f", t ? t->name().c_str() : "fill",
                  w, h, s.width, s.height);
    Spent(what, start);
  }
  void DrawText(const quill::TextRun& run) override {
    const auto start = Clock::now();
    inner_.DrawText(run);
    Spent("text", start);
  }
  bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) override {
    return inner_.ReadPixels(rgba, w, h);
  }
  std::map<std::string, double> spent;

 private:
  void Spent(const std::string& what, Clock::time_point start) {
    spent[what] += std::chrono::duration<double>(Clock::now() - start).count();
  }
  quill::RenderDevice& inner_;
};

void PrintFrame(RunningLevel& level) {
  TimingDevice timing(level.renderer->device());
  {
    level.renderer->Detach();
    quill::Renderer r(*level.engine, timing);
    level.engine->Tick(float(kFrame));
    timing.spent.clear();
    level.engine->Tick(float(kFrame));
  }
  level.renderer->Attach(*level.engine);
  std::vector<std::pair<double, std::string>> order;
  double total = 0;
  for (const auto& [what, s] : timing.spent) {
    order.push_back({s, what});
    total += s;
  }
  std::sort(order.rbegin(), order.rend());
  std::fprintf(stderr, "\nDrawing one frame of the running level at 1080 x 1920, %.2f ms:\n",
               total * 1e3);
  for (size_t i = 0; i < order.size() && i < 12; ++i)
    std::fprintf(stderr, "  %6.2f ms  %s\n", order[i].first * 1e3, order[i].second.c_str());
}

// A new run for every benchmark: a level left running for long times out of Play.
std::unique_ptr<RunningLevel> current;
RunningLevel& FreshLevel() {
  current.reset();
  current = std::make_unique<RunningLevel>();
  return *current;
}

bool Ready(benchmark::State& state) {
  if (!RunningLevel::InPlay()) {
    state.SkipWithError("the first level did not reach Play");
    return false;
  }
  return true;
}

void Update(benchmark::State& state) {
  RunningLevel& level = FreshLevel();
  if (!Ready(state)) return;
  // Update only: a renderer that draws nothing stays off for these frames.
  level.renderer->Detach();
  double spent = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    level.engine->Tick(float(kFrame));
    spent += std::chrono::duration<double>(Clock::now() - start).count();
  }
  level.renderer->Attach(*level.engine);
  if (!RunningLevel::InPlay()) state.SkipWithError("the level left Play while timed");
  state.counters["frame_share"] = spent / double(state.iterations()) / kFrame;
  current.reset();
}
BENCHMARK(Update)->Name("play/update")->Unit(benchmark::kMicrosecond)->Iterations(600);

void UpdateRender(benchmark::State& state) {
  RunningLevel& level = FreshLevel();
  if (!Ready(state)) return;
  if (!level.rendererOk) {
    state.SkipWithError("no fonts or drawing surface");
    return;
  }
  double spent = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    level.engine->Tick(float(kFrame));
    spent += std::chrono::duration<double>(Clock::now() - start).count();
  }
  if (!RunningLevel::InPlay()) state.SkipWithError("the level left Play while timed");
  state.counters["frame_share"] = spent / double(state.iterations()) / kFrame;
  PrintFrame(level);
  current.reset();
}
BENCHMARK(UpdateRender)->Name("play/update_render")->Unit(benchmark::kMillisecond)->Iterations(120);

void ColdStartBinary(benchmark::State& state) {
  RunningLevel& level = FreshLevel();
  if (!Ready(state)) return;
  const fs::path data = fs::temp_directory_path() / "quillmere_play_bench_binary";
  const std::vector<std::string> args = {QUILLMERE_BINARY, "--headless",
                                         "--frames",       std::to_string(level.frames + 1),
                                         "--data-dir",     data.string()};
  double spent = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(data);
    fs::create_directories(data);
    state.ResumeTiming();
    const double s = RunProcess(args);
    if (s < 0) state.SkipWithError("quillmere --headless --frames N failed");
    state.SetIterationTime(s);
    spent += s;
  }
  state.counters["frames"] = level.frames + 1;
  state.counters["pictures"] = level.codec->count;
  state.counters["decode_ms"] = level.codec->seconds * 1e3;
  // Seconds of the run per second of decoding.
  state.counters["against_decode"] = spent / double(state.iterations()) / level.codec->seconds;
  current.reset();
}
BENCHMARK(ColdStartBinary)
    ->Name("play/cold_start_binary")
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
