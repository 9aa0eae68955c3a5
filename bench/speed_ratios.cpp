// Every speed and memory goal of the engine as a ratio against a floor measured in the same
// run, printed side by side at the end. Every run keeps its files in a temporary folder of its
// own.
//   frame_1080     UiGallery update + software render at 1080 x 1920 / a memcpy of the bytes the
//                  frame writes (every draw's area inside its clip, less what a later opaque draw
//                  covered so that it was never drawn), in the cache (a band of the frame at a
//                  time) and out of it (whole buffers from more memory than the caches hold)
//   frame_540      the same frame at 540 x 960 / one frame at 60 fps (16.67 ms)
//   cold_start     quillmere --headless --frames 1 (start-up, Loader scene, first frame, exit),
//                  first (an empty data folder) and returning (the folder a first start left) /
//                  start_floor: SDL started, the same software renderer made and the same PNG
//                  files decoded with SDL_image, linked with SDL and SDL_image alone
//   peak_heap      peak heap while the game plays kZoomedLevels levels at 1080 x 1920 in-process
//                  (the --autoplay bot, the mouse wheel zooming the views in and out all along) /
//                  (frame + fonts + the largest level's decoded pictures + the UI's pictures)
//   peak_resident  peak resident size of the binary playing the same (quillmere --autoplay with
//                  a wheel script) / (resident size of a program linked with the game's
//                  libraries + frame + the largest level's pictures + the UI's pictures)
//   idle_component frame-loop cost of a component whose Update and LateUpdate do nothing /
//                  a bare loop making the same two virtual calls on as many heap objects, each
//                  the size of the component and beside a block the size of its scene object
//                  (the same memory to walk; the ratio against packed small objects follows)
// Times are medians over the repetitions (--benchmark_repetitions=N), in CPU time of the
// benchmark thread except for the processes, which are timed by the wall clock. A ratio at or
// below its goal meets it.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "autoplay/auto_player.hpp"
#include "memcpy_floor.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/renderer.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/script/scripted_input.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/ui/text_layout.hpp"
#include "platform/headless/software_renderer.hpp"
#include "platform/sdl/shared/font_set.hpp"
#include "run_process.hpp"
#include "running_game.hpp"
#include "scenes/dev/ui_gallery_scene.hpp"
#include "start_floor_timing.hpp"
#include "temp_folder.hpp"

extern char** environ;

// ---- live heap, counted for every allocation of the process (SDL, FreeType and libpng too)
extern "C" {
void* __libc_malloc(size_t);
void __libc_free(void*);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
}

namespace {
std::atomic<int64_t> liveBytes{0};
std::atomic<int64_t> peakBytes{0};
inline void Count(void* p, int sign) {
  if (!p) return;
  const int64_t n = sign * int64_t(malloc_usable_size(p));
  const int64_t now = liveBytes.fetch_add(n, std::memory_order_relaxed) + n;
  int64_t peak = peakBytes.load(std::memory_order_relaxed);
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}
}  // namespace

extern "C" {
void* malloc(size_t n) {
  void* p = __libc_malloc(n);
  Count(p, 1);
  return p;
}
void free(void* p) {
  Count(p, -1);
  __libc_free(p);
}
void* calloc(size_t n, size_t m) {
  void* p = __libc_calloc(n, m);
  Count(p, 1);
  return p;
}
void* realloc(void* old, size_t n) {
  Count(old, -1);
  void* p = __libc_realloc(old, n);
  Count(p ? p : (n ? old : nullptr), 1);
  return p;
}
void* memalign(size_t a, size_t n) {
  void* p = __libc_memalign(a, n);
  Count(p, 1);
  return p;
}
void* aligned_alloc(size_t a, size_t n) {
  return memalign(a, n);
}
int posix_memalign(void** out, size_t a, size_t n) {
  *out = memalign(a, n);
  return *out ? 0 : ENOMEM;
}
}

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using quill::bench::RunProcess;

// What a frame asks of the device, counted on the way through: the pixels each draw covers
// inside its clip, the pictures drawn and the text runs.
class CountingDevice : public quill::RenderDevice {
 public:
  explicit CountingDevice(quill::SdlRenderDevice& inner, quill::FontSet& fonts)
      : inner_(inner), fonts_(fonts) {}
  int width() const override { return inner_.width(); }
  int height() const override { return inner_.height(); }
  void BeginFrame(int w, int h) override {
    touched = 0;
    inner_.BeginFrame(w, h);
  }
  // The software device holds most drawing back and does it in bands when the frame ends (or
  // before a turned quad, whose time it then joins): that share is counted here.
  void EndFrame() override {
    const auto start = Clock::now();
    inner_.EndFrame();
    Spent("(bands at the frame's end)", start);
    written = inner_.pixelsWritten();
  }
  void SetClip(std::optional<quill::PixelRect> clip) override {
    clip_ = clip.value_or(quill::PixelRect{0, 0, width(), height()});
    inner_.SetClip(clip);
  }
  void Clear(quill::Color c) override {
    Touch(float(clip_.x), float(clip_.y), float(clip_.x + clip_.width),
          float(clip_.y + clip_.height));
    const auto start = Clock::now();
    inner_.Clear(c);
    Spent("clear", start);
  }
  void DrawQuad(const quill::Texture* t, quill::Rect s, const quill::Quad& q, quill::Color c,
                quill::BlendMode b) override {
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (const auto& p : q) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    Touch(x0, y0, x1, y1);
    if (t) pictures[t->id()] = int64_t(t->width()) * t->height() * 4;
    const auto start = Clock::now();
    inner_.DrawQuad(t, s, q, c, b);
    Spent(t ? t->name() : std::string("fill"), start);
  }
  void DrawText(const quill::TextRun& run) override {
    const int px = std::clamp(int(std::lround(run.fontSize)), 4, 512);
    const quill::TextLayout layout = quill::TextLayout::Make(run, px, fonts_);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
      const float left = layout.LineLeft(run, i);
      const float top = layout.Baseline(run, i) + layout.ascent;
      Touch(left, top - layout.lineHeight, left + layout.lines[i].width, top);
    }
    runs.push_back(run);
    runs.back().fontSize = float(px);
    const auto start = Clock::now();
    inner_.DrawText(run);
    Spent("text", start);
  }
  bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) override {
    return inner_.ReadPixels(rgba, w, h);
  }

  int64_t touched = 0;
  int64_t written = 0;                  // what the device wrote of it
  std::map<std::string, double> spent;  // seconds by what was drawn
  std::map<uint64_t, int64_t> pictures;
  std::vector<quill::TextRun> runs;

 private:
  void Spent(const std::string& what, Clock::time_point start) {
    spent[what] += std::chrono::duration<double>(Clock::now() - start).count();
  }
  void Touch(float x0, float y0, float x1, float y1) {
    const float w = std::min(x1, float(clip_.x + clip_.width)) - std::max(x0, float(clip_.x));
    const float h = std::min(y1, float(clip_.y + clip_.height)) - std::max(y0, float(clip_.y));
    if (w > 0 && h > 0) touched += int64_t(std::lround(w)) * int64_t(std::lround(h));
  }
  quill::SdlRenderDevice& inner_;
  quill::FontSet& fonts_;
  quill::PixelRect clip_;
};

const fs::path kAssets(QUILLMERE_ASSET_DIR);

struct Gallery {
  explicit Gallery(int w, int h) {
    quill::Device::Reset();
    quill::Device::SetAssetDirectory(kAssets);
    quill::Device::SetScreenSize(w, h);
    engine = std::make_unique<quill::Engine>();
    renderer = std::make_unique<quill::SoftwareRenderer>();
    ok = renderer->Init(kAssets / "fonts");
  }
  ~Gallery() {
    if (engine) engine->Shutdown();
    renderer.reset();
    engine.reset();
    quill::Device::Reset();
  }
  void Load() {
    quill::RegisterUiGalleryScene(*engine);
    engine->LoadScene("UiGallery", quill::LoadSceneMode::Single);
  }
  std::unique_ptr<quill::Engine> engine;
  std::unique_ptr<quill::SoftwareRenderer> renderer;
  bool ok = false;
};

struct FrameStats {
  int64_t touched = 0;
  int64_t written = 0;
  std::map<std::string, double> spent;
  int64_t pictureBytes = 0;
  std::vector<quill::TextRun> runs;
};
std::map<int, FrameStats> frameStats;  // by screen width

// Counts what one warmed-up frame asks for, through a second renderer on the counting device.
FrameStats CountFrame(Gallery& g) {
  CountingDevice counting(g.renderer->device(), g.renderer->fonts());
  FrameStats stats;
  {
    quill::Renderer r(*g.engine, counting);
    g.engine->Tick(1.0f / 60);
    // The drawing of one frame by what was drawn, for the curious (the first frame through
    // this renderer pays nothing extra: every upload and text texture is made already).
    counting.spent.clear();
    g.engine->Tick(1.0f / 60);
    stats.spent = counting.spent;
    stats.touched = counting.touched;
    stats.written = counting.written;
    for (const auto& [id, bytes] : counting.pictures)
      stats.pictureBytes += bytes;
    stats.runs = counting.runs;
  }
  return stats;
}

void GalleryFrame(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  Gallery g(w, h);
  if (!g.ok) {
    state.SkipWithError("no fonts or drawing surface");
    return;
  }
  g.Load();
  for (int i = 0; i < 3; ++i)
    g.engine->Tick(1.0f / 60);
  frameStats[w] = CountFrame(g);
  g.renderer->Attach(*g.engine);
  for (int i = 0; i < 3; ++i)
    g.engine->Tick(1.0f / 60);
  for (auto _ : state)
    g.engine->Tick(1.0f / 60);
  state.counters["touched_px"] = double(frameStats[w].touched);
  state.counters["written_px"] = double(frameStats[w].written);
}
BENCHMARK(GalleryFrame)
    ->Name("frame/UiGallery")
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

const quill::bench::TempFolder& Folder() {
  static const quill::bench::TempFolder folder("speed-ratios");
  return folder;
}

// range(1): 1 in the cache, 0 out of it.
void MemcpyWritten(benchmark::State& state) {
  const size_t bytes = size_t(frameStats[int(state.range(0))].written) * 4;
  if (bytes == 0) {
    state.SkipWithError("run frame/UiGallery first");
    return;
  }
  quill::bench::MemcpyFloor floor(bytes, state.range(1) == 1);
  for (auto _ : state) {
    floor.Run();
    benchmark::DoNotOptimize(floor.data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(MemcpyWritten)
    ->Name("reference/memcpy_written")
    ->ArgNames({"width", "in_cache"})
    ->Args({1080, 1})
    ->Args({1080, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

std::vector<std::string> firstFramePictures;  // decoded for the first frame
bool firstFrameRecorded = false;

// range(0): 0 a first start (an empty data folder each time), 1 a returning one.
void ColdStart(benchmark::State& state) {
  const bool returning = state.range(0) == 1;
  if (!firstFrameRecorded) {
    quill::bench::RunningGame game(Folder().Fresh("in-process"), 540, 960);
    game.Tick();
    firstFramePictures = game.codec->files;
    firstFrameRecorded = true;
  }
  const fs::path data = Folder().Fresh("cold-start");
  const std::vector<std::string> args = {QUILLMERE_BINARY, "--headless", "--frames", "1",
                                         "--data-dir",     data.string()};
  if (RunProcess(args) < 0) state.SkipWithError("quillmere --headless --frames 1 failed");
  for (auto _ : state) {
    if (!returning) {
      state.PauseTiming();
      Folder().Fresh("cold-start");
      state.ResumeTiming();
    }
    const double s = RunProcess(args);
    if (s < 0) state.SkipWithError("quillmere --headless --frames 1 failed");
    state.SetIterationTime(s);
  }
  state.counters["pictures"] = double(firstFramePictures.size());
}
BENCHMARK(ColdStart)
    ->Name("start/quillmere_first_frame")
    ->ArgName("returning")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void StartFloor(benchmark::State& state) {
  if (!firstFrameRecorded) {
    state.SkipWithError("run start/quillmere_first_frame first");
    return;
  }
  quill::bench::TimeStartFloor(state, firstFramePictures);
}
BENCHMARK(StartFloor)
    ->Name("reference/start_floor")
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The zoomed play: levels won by the bot while the mouse wheel, over the upper picture, turns a
// notch a frame for 30 frames in and 30 out every 4 s; the same in-process (heap) and as the
// binary with a script (resident).
constexpr int kZoomedLevels = 5;

fs::path ZoomScript() {
  const fs::path script = Folder().path() / "zoom.txt";
  if (FILE* f = std::fopen(script.string().c_str(), "w")) {
    std::fprintf(f, "wait 2\n");
    for (int round = 0; round < 200; ++round) {
      // Over the picture again: a new level's view knows the mouse only once it moves.
      std::fprintf(f, "move 0 540 1400\nframes 1\n");
      for (int i = 0; i < 60; ++i)
        std::fprintf(f, "wheel 540 1400 %d\nframes 1\n", i < 30 ? 1 : -1);
      std::fprintf(f, "wait 3\n");
    }
    std::fclose(f);
  }
  return script;
}

void PeakMemory(benchmark::State& state) {
  const int w = 1080, h = 1920;
  for (auto _ : state) {
    const fs::path script = ZoomScript();
    double levelBytes = 0, uiBytes = 0;
    {
      const int64_t base = liveBytes.load();
      peakBytes.store(base);
      quill::bench::RunningGame game(Folder().Fresh("zoomed-play"), w, h);
      std::string error;
      auto input = quill::ScriptedInput::Load(script, error);
      quill::AutoPlayer bot(kZoomedLevels);
      if (!input || !game.rendererOk) {
        state.SkipWithError("no zoom script or no drawing surface");
        return;
      }
      input->Attach(*game.engine);
      bot.Attach(*game.engine);
      while (!game.engine->HasQuit() && game.frames < 60 * 60 * 20) {
        input->BeforeFrame(*game.engine, quill::Time::unscaledTimeAsDouble() + 1.0 / 60);
        game.Tick();
      }
      state.counters["peak_heap"] = double(peakBytes.load() - base);
      state.counters["levels"] = bot.LevelsWon();
      for (const auto& [level, bytes] : game.codec->levelBytes)
        levelBytes = std::max(levelBytes, bytes);
      uiBytes = game.codec->otherBytes;
      game.engine->Shutdown();
    }
    state.counters["level_pictures"] = levelBytes;
    state.counters["ui_pictures"] = uiBytes;
    state.counters["frame"] = double(int64_t(w) * h * 4);
    const int64_t before = liveBytes.load();
    {
      quill::FontSet set;
      set.Open(kAssets / "fonts");
      state.counters["fonts"] = double(liveBytes.load() - before);
    }
    double resident = 0, libraries = 0;
    const std::vector<std::string> args = {
        QUILLMERE_BINARY, "--headless",
        "--screen",       "1080x1920",
        "--seed",         "1",
        "--autoplay",     std::to_string(kZoomedLevels),
        "--script",       script.string(),
        "--data-dir",     Folder().Fresh("zoomed-binary").string()};
    if (RunProcess(args, &resident) < 0) state.SkipWithError("the zoomed autoplay failed");
    if (RunProcess({QUILLMERE_LIBRARIES_FLOOR}, &libraries) < 0)
      state.SkipWithError("libraries_floor failed");
    state.counters["peak_resident"] = resident;
    state.counters["libraries"] = libraries;
  }
}
BENCHMARK(PeakMemory)->Name("memory/zoomed_play")->Iterations(1)->Unit(benchmark::kMillisecond);

class Idle : public quill::Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
  void LateUpdate() override { benchmark::DoNotOptimize(updates); }
};

constexpr int kIdleCount = 1000;

void IdleComponents(benchmark::State& state) {
  quill::Device::Reset();
  quill::Engine engine;
  for (int i = 0; i < kIdleCount; ++i)
    quill::SceneObject::Create("o")->AddComponent<Idle>();
  engine.Tick(1.0f / 60);
  for (auto _ : state)
    engine.Tick(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kIdleCount);
}
BENCHMARK(IdleComponents)->Name("loop/idle_components_1000");

class Bare {
 public:
  virtual ~Bare() = default;
  virtual void Update() = 0;
  virtual void LateUpdate() = 0;
};
template <size_t Size>
class BareIdle : public Bare {
 public:
  int updates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { benchmark::DoNotOptimize(updates); }

 private:
  char pad_[Size > sizeof(Bare) + sizeof(int) ? Size - sizeof(Bare) - sizeof(int) : 1] = {};
};

// range(0) == 1: each object the size of the component and allocated beside a block the size
// of its scene object, so the loop walks memory laid out as the engine's is and the ratio shows
// the frame loop's own work; 0: small objects packed together (the loop's floor, for contrast).
void BareVirtualLoop(benchmark::State& state) {
  const bool laidOut = state.range(0) == 1;
  std::vector<std::unique_ptr<Bare>> objects;
  std::vector<std::unique_ptr<char[]>> beside;
  for (int i = 0; i < kIdleCount; ++i) {
    if (laidOut) {
      beside.push_back(std::make_unique<char[]>(sizeof(quill::SceneObject)));
      objects.push_back(std::make_unique<BareIdle<sizeof(Idle)>>());
    } else {
      objects.push_back(std::make_unique<BareIdle<0>>());
    }
  }
  for (auto _ : state) {
    for (auto& o : objects)
      o->Update();
    for (auto& o : objects)
      o->LateUpdate();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kIdleCount);
}
BENCHMARK(BareVirtualLoop)->Name("reference/bare_virtual_loop_1000")->Arg(1)->Arg(0);

// Keeps each run's time per iteration (and its counters) to form the ratios afterwards.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      // Processes are timed by the wall clock they are waited for; the rest by the CPU time
      // of this thread, which a busy machine disturbs least.
      const bool manual = r.benchmark_name().find("manual_time") != std::string::npos;
      const double t = manual ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
      const double perIteration = t / benchmark::GetTimeUnitMultiplier(r.time_unit);
      seconds[r.benchmark_name()].push_back(perIteration);
      for (const auto& [k, v] : r.counters)
        counters[r.benchmark_name()][k] = v.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The run whose name begins with prefix (options such as min_time are appended to names).
  double Median(const std::string& prefix) const {
    auto it = seconds.lower_bound(prefix);
    if (it != seconds.end() && it->first.rfind(prefix, 0) != 0) it = seconds.end();
    if (it == seconds.end() || it->second.empty()) return -1;
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
  double Counter(const std::string& prefix, const std::string& key) const {
    auto it = counters.lower_bound(prefix);
    if (it != counters.end() && it->first.rfind(prefix, 0) != 0) it = counters.end();
    if (it == counters.end()) return -1;
    auto c = it->second.find(key);
    return c == it->second.end() ? -1 : c->second;
  }
  std::map<std::string, std::vector<double>> seconds;
  std::map<std::string, std::map<std::string, double>> counters;
};

void Row(const char* what, double value, double reference, const char* unit, double scale,
         double goal) {
  if (value < 0 || reference <= 0) {
    std::printf("%-16s %12s %12s %8s %6.2f  not measured\n", what, "-", "-", "-", goal);
    return;
  }
  const double ratio = value / reference;
  std::printf("%-16s %10.3f%-2s %10.3f%-2s %8.3f %6.2f  %s\n", what, value * scale, unit,
              reference * scale, unit, ratio, goal, ratio <= goal ? "meets" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);

  const Collector& c = collector;
  for (const auto& [width, stats] : frameStats) {
    std::vector<std::pair<double, std::string>> spent;
    double total = 0;
    for (const auto& [what, seconds] : stats.spent) {
      spent.emplace_back(seconds, what);
      total += seconds;
    }
    std::sort(spent.rbegin(), spent.rend());
    std::printf("\nDrawing one UiGallery frame %d px wide, %.2f ms, by what is drawn (ms):", width,
                total * 1e3);
    for (size_t i = 0; i < spent.size() && i < 12; ++i)
      std::printf("%s %s %.2f", i ? "," : "", spent[i].second.c_str(), spent[i].first * 1e3);
    std::printf("\n");
  }
  std::printf("\n%-16s %12s %12s %8s %6s\n", "ratio", "measured", "reference", "ratio", "goal");
  Row("frame_1080", c.Median("frame/UiGallery/1080/1920"),
      c.Median("reference/memcpy_written/width:1080/in_cache:1"), "ms", 1e3, 1.5);
  Row("  out of cache", c.Median("frame/UiGallery/1080/1920"),
      c.Median("reference/memcpy_written/width:1080/in_cache:0"), "ms", 1e3, 1.5);
  Row("frame_540", c.Median("frame/UiGallery/540/960"), 1.0 / 60, "ms", 1e3, 0.25);
  Row("cold_start", c.Median("start/quillmere_first_frame/returning:0"),
      c.Median("reference/start_floor"), "ms", 1e3, 1.3);
  Row("  returning", c.Median("start/quillmere_first_frame/returning:1"),
      c.Median("reference/start_floor"), "ms", 1e3, 1.3);
  const std::string mem = "memory/zoomed_play";
  const double pictures =
      c.Counter(mem, "frame") + c.Counter(mem, "level_pictures") + c.Counter(mem, "ui_pictures");
  Row("peak_heap", c.Counter(mem, "peak_heap"), pictures + c.Counter(mem, "fonts"), "MB", 1e-6,
      1.3);
  Row("peak_resident", c.Counter(mem, "peak_resident"), pictures + c.Counter(mem, "libraries"),
      "MB", 1e-6, 1.3);
  std::printf(
      "%-16s %.0f levels; frame %.2f MB, largest level's pictures %.2f MB, UI pictures "
      "%.2f MB, fonts %.2f MB, libraries %.2f MB\n",
      "", c.Counter(mem, "levels"), c.Counter(mem, "frame") * 1e-6,
      c.Counter(mem, "level_pictures") * 1e-6, c.Counter(mem, "ui_pictures") * 1e-6,
      c.Counter(mem, "fonts") * 1e-6, c.Counter(mem, "libraries") * 1e-6);
  Row("idle_component", c.Median("loop/idle_components_1000") / kIdleCount,
      c.Median("reference/bare_virtual_loop_1000/1") / kIdleCount, "ns", 1e9, 2.0);
  std::printf(
      "%-16s against packed small objects: %.3f\n", "",
      c.Median("loop/idle_components_1000") / c.Median("reference/bare_virtual_loop_1000/0"));
  benchmark::Shutdown();
  return 0;
}
