// Every speed and memory goal of the engine as a ratio against a reference measured in the same
// run, printed side by side at the end:
//   frame_1080     UiGallery update + software render at 1080 x 1920 / memcpy of the bytes the
//                  frame writes (every draw's area inside its clip, four bytes a pixel)
//   frame_540      the same frame at 540 x 960 / one frame at 60 fps (16.67 ms)
//   cold_start     quillmere --headless --frames 1 (start-up, Loader scene, first frame, exit) /
//                  an empty program linked with the same libraries
//   peak_heap      peak heap over start-up and 120 UiGallery frames at 1080 x 1920 /
//                  (render target + fonts + 1.2 x the textures it draws: the decoded pictures
//                  and its text, each run's lines as pixels)
//   idle_component frame-loop cost of a component whose Update and LateUpdate do nothing /
//                  a bare loop making the same two virtual calls on as many heap objects, each
//                  the size of the component and beside a block the size of its scene object
//                  (the same memory to walk; the ratio against packed small objects follows)
// Times are medians over the repetitions (--benchmark_repetitions=N), in CPU time of the
// benchmark thread except for the processes, which are timed by the wall clock. A ratio at or
// below its goal meets it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include "run_process.hpp"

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

#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/render/renderer.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/text_layout.hpp"
#include "platform/headless/software_renderer.hpp"
#include "platform/sdl/shared/font_set.hpp"
#include "scenes/dev/ui_gallery_scene.hpp"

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
}
BENCHMARK(GalleryFrame)
    ->Name("frame/UiGallery")
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

void MemcpyTouched(benchmark::State& state) {
  const int w = int(state.range(0));
  const size_t bytes = size_t(frameStats[w].touched) * 4;
  if (bytes == 0) {
    state.SkipWithError("run frame/UiGallery first");
    return;
  }
  std::vector<uint8_t> from(bytes, 1), to(bytes, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(MemcpyTouched)
    ->Name("reference/memcpy_touched")
    ->Arg(1080)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

void ColdStart(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / "quillmere_cold_start_bench";
  fs::create_directories(data);
  const std::vector<std::string> args = {QUILLMERE_BINARY, "--headless", "--frames", "1",
                                         "--data-dir",     data.string()};
  if (RunProcess(args) < 0) state.SkipWithError("quillmere --headless --frames 1 failed");
  for (auto _ : state) {
    const double s = RunProcess(args);
    if (s < 0) state.SkipWithError("quillmere --headless --frames 1 failed");
    state.SetIterationTime(s);
  }
}
BENCHMARK(ColdStart)
    ->Name("start/quillmere_first_frame")
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void EmptyProgram(benchmark::State& state) {
  const std::vector<std::string> args = {QUILLMERE_EMPTY_BINARY};
  for (auto _ : state) {
    const double s = RunProcess(args);
    if (s < 0) state.SkipWithError("the empty program failed");
    state.SetIterationTime(s);
  }
}
BENCHMARK(EmptyProgram)
    ->Name("reference/empty_program")
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void PeakHeap(benchmark::State& state) {
  const int w = 1080, h = 1920;
  for (auto _ : state) {
    const int64_t base = liveBytes.load();
    peakBytes.store(base);
    FrameStats stats;
    {
      Gallery g(w, h);
      if (!g.ok) {
        state.SkipWithError("no fonts or drawing surface");
        return;
      }
      g.renderer->Attach(*g.engine);
      g.Load();
      for (int i = 0; i < 120; ++i)
        g.engine->Tick(1.0f / 60);
      const int64_t peak = peakBytes.load() - base;
      stats = CountFrame(g);
      state.counters["peak"] = double(peak);
    }
    // The fonts' share: the three files opened and every drawn run laid out at its size.
    const int64_t before = liveBytes.load();
    int64_t fonts = 0;
    {
      quill::FontSet set;
      set.Open(kAssets / "fonts");
      std::vector<quill::TextLayout> layouts;
      for (const auto& run : stats.runs)
        layouts.push_back(quill::TextLayout::Make(run, int(run.fontSize), set));
      fonts = liveBytes.load() - before;
      // Each run's text as the pixels of its lines, what a texture of it holds.
      double text = 0;
      for (const auto& layout : layouts) {
        for (const auto& line : layout.lines)
          text += std::ceil(line.width) * std::ceil(layout.lineHeight) * 4;
      }
      state.counters["text"] = text;
    }
    state.counters["target"] = double(int64_t(w) * h * 4);
    state.counters["fonts"] = double(fonts);
    state.counters["pictures"] = double(stats.pictureBytes);
  }
}
BENCHMARK(PeakHeap)
    ->Name("memory/UiGallery_peak_heap")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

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
      c.Median("reference/memcpy_touched/1080"), "ms", 1e3, 1.5);
  Row("frame_540", c.Median("frame/UiGallery/540/960"), 1.0 / 60, "ms", 1e3, 0.25);
  Row("cold_start", c.Median("start/quillmere_first_frame"), c.Median("reference/empty_program"),
      "ms", 1e3, 1.5);
  const std::string heap = "memory/UiGallery_peak_heap";
  const double budget = c.Counter(heap, "target") + c.Counter(heap, "fonts") +
                        1.2 * (c.Counter(heap, "pictures") + c.Counter(heap, "text"));
  Row("peak_heap", c.Counter(heap, "peak"), budget, "MB", 1e-6, 1.0);
  std::printf("%-16s target %.2f MB, fonts %.2f MB, pictures %.2f MB, text %.2f MB\n", "",
              c.Counter(heap, "target") * 1e-6, c.Counter(heap, "fonts") * 1e-6,
              c.Counter(heap, "pictures") * 1e-6, c.Counter(heap, "text") * 1e-6);
  Row("idle_component", c.Median("loop/idle_components_1000") / kIdleCount,
      c.Median("reference/bare_virtual_loop_1000/1") / kIdleCount, "ns", 1e9, 2.0);
  std::printf(
      "%-16s against packed small objects: %.3f\n", "",
      c.Median("loop/idle_components_1000") / c.Median("reference/bare_virtual_loop_1000/0"));
  benchmark::Shutdown();
  return 0;
}
