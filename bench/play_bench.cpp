// A running level as the game runs it: the Loader scene starts the game, the cleanup scene
// loads "Hog" and the first level's picture scene, and frames of 1/60 s run in-process until
// the play screen is in Play. Each timed run is kept to a few seconds of game time, well inside
// the level's clock. Every run has a temporary folder of its own. Then:
//   play/update            one frame's update of the running level (no renderer), whose share
//                          of a 60 fps frame is printed as frame_share (goal 1 % or less)
//   play/update_render     update plus the software render at 1080 x 1920 of a still level
//                          (goal 25 % of a frame or less); written_px is what it writes
//   play/zoom_render       the same while both views zoom in and out (the mouse wheel turned
//                          a notch a frame, 40 frames each way)
//   reference/memcpy_*     the floors: a memcpy of the bytes the still frame writes and of a
//                          whole 1080 x 1920 frame, in the cache (a band at a time) and out of it
//   play/cold_start_binary quillmere --headless --frames N, N the frames the in-process run
//                          took to reach Play (a fixed step, so the same frames), from process
//                          start to exit, with an empty data folder (first) and the folder a
//                          first start left (returning)
//   reference/start_floor  start_floor: SDL started, the same software renderer made, the same
//                          PNG files decoded with SDL_image, one frame cleared
// The ratios are printed at the end (goals: a zoom frame at most 3 ms and at most 1.5 x the
// memcpy of a whole frame; a cold start at most 1.3 x the floor).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "memcpy_floor.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/renderer.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "run_process.hpp"
#include "running_game.hpp"
#include "start_floor_timing.hpp"
#include "temp_folder.hpp"
#include "view/world_controller.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using quill::bench::MemcpyFloor;
using quill::bench::RunningGame;
using quill::bench::RunProcess;
using quill::bench::TempFolder;
constexpr double kFrame = 1.0 / 60;

const TempFolder& Folder() {
  static const TempFolder folder("play-bench");
  return folder;
}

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
  bool BeginTarget(int id, quill::PixelRect area) override { return inner_.BeginTarget(id, area); }
  bool EndTarget() override { return inner_.EndTarget(); }
  bool DrawTarget(int id) override {
    const auto start = Clock::now();
    const bool drawn = inner_.DrawTarget(id);
    Spent("(a view's kept picture)", start);
    return drawn;
  }
  void ReleaseTarget(int id) override { inner_.ReleaseTarget(id); }
  std::map<std::string, double> spent;

 private:
  void Spent(const std::string& what, Clock::time_point start) {
    spent[what] += std::chrono::duration<double>(Clock::now() - start).count();
  }
  quill::RenderDevice& inner_;
};

void PrintFrame(RunningGame& level) {
  TimingDevice timing(level.renderer->device());
  {
    level.renderer->Detach();
    quill::Renderer r(*level.engine, timing);
    // The views keep their pictures from their second frame on: the third shows them.
    level.engine->Tick(float(kFrame));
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
std::unique_ptr<RunningGame> current;
RunningGame& FreshLevel() {
  current.reset();
  current = std::make_unique<RunningGame>(Folder().Fresh("in-process"), 1080, 1920);
  current->RunUntilPlay();
  return *current;
}

bool Ready(benchmark::State& state) {
  if (!RunningGame::InPlay()) {
    state.SkipWithError("the first level did not reach Play");
    return false;
  }
  return true;
}

void Update(benchmark::State& state) {
  RunningGame& level = FreshLevel();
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
  if (!RunningGame::InPlay()) state.SkipWithError("the level left Play while timed");
  state.counters["frame_share"] = spent / double(state.iterations()) / kFrame;
  current.reset();
}
BENCHMARK(Update)->Name("play/update")->Unit(benchmark::kMicrosecond)->Iterations(600);

double stillWritten = 0;  // pixels a still frame writes

void UpdateRender(benchmark::State& state) {
  RunningGame& level = FreshLevel();
  if (!Ready(state)) return;
  if (!level.rendererOk) {
    state.SkipWithError("no fonts or drawing surface");
    return;
  }
  double spent = 0, written = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    level.engine->Tick(float(kFrame));
    spent += std::chrono::duration<double>(Clock::now() - start).count();
    written += double(level.renderer->device().pixelsWritten());
  }
  if (!RunningGame::InPlay()) state.SkipWithError("the level left Play while timed");
  state.counters["frame_share"] = spent / double(state.iterations()) / kFrame;
  stillWritten = written / double(state.iterations());
  state.counters["written_px"] = stillWritten;
  PrintFrame(level);
  current.reset();
}
BENCHMARK(UpdateRender)->Name("play/update_render")->Unit(benchmark::kMillisecond)->Iterations(120);

std::vector<double> zoomMoving;  // each run's mean time of a frame whose zoom changed

// The mouse over the upper picture and its wheel turned a notch a frame, 40 frames in and 40
// out by turns: the views zoom (both follow) through a new size on every frame.
void ZoomRender(benchmark::State& state) {
  RunningGame& level = FreshLevel();
  if (!Ready(state)) return;
  quill::GameDifferencesDialog* screen = quill::GameDifferencesDialog::Instance();
  const quill::RectTransform* area =
      screen && screen->Controller ? screen->Controller->RT.Get() : nullptr;
  if (!area) {
    state.SkipWithError("no picture view to zoom");
    return;
  }
  const quill::Rect view = area->screenRect();
  const quill::Vector2 middle{view.x + view.width / 2, view.y + view.height / 2};
  level.engine->QueueInput({quill::InputEvent::Kind::PointerMove, 0, middle});
  int frame = 0;
  auto turn = [&] {
    quill::InputEvent wheel{quill::InputEvent::Kind::Wheel, 0, middle};
    wheel.wheel = (frame / 40) % 2 == 0 ? 0.1f : -0.1f;
    level.engine->QueueInput(wheel);
    ++frame;
  };
  for (int i = 0; i < 80; ++i) {
    turn();
    level.engine->Tick(float(kFrame));
  }
  double spent = 0, spentMoving = 0;
  int moving = 0;  // frames in which the view's zoom changed
  float zoom = screen->Controller->Zoom();
  for (auto _ : state) {
    turn();
    const auto start = Clock::now();
    level.engine->Tick(float(kFrame));
    const double frame = std::chrono::duration<double>(Clock::now() - start).count();
    spent += frame;
    if (screen->Controller->Zoom() != zoom) {
      ++moving;
      spentMoving += frame;
    }
    zoom = screen->Controller->Zoom();
  }
  state.counters["zooming_frames"] = moving;
  // Most frames turn the wheel against the closest or the farthest zoom and change nothing:
  // the frames that did zoom are timed apart.
  if (moving > 0) {
    state.counters["moving_ms"] = spentMoving / moving * 1e3;
    zoomMoving.push_back(spentMoving / moving);
  }
  if (!RunningGame::InPlay()) state.SkipWithError("the level left Play while timed");
  state.counters["frame_share"] = spent / double(state.iterations()) / kFrame;
  state.counters["shrunk_bytes"] = double(level.renderer->device().shrunkCopies().bytes());
  current.reset();
}
BENCHMARK(ZoomRender)->Name("play/zoom_render")->Unit(benchmark::kMillisecond)->Iterations(240);

// range(0): 0 the bytes a still frame writes, 1 a whole 1080 x 1920 frame; range(1): 1 in the
// cache, 0 out of it.
void Memcpy(benchmark::State& state) {
  const double pixels = state.range(0) == 0 ? stillWritten : 1080.0 * 1920;
  if (pixels <= 0) {
    state.SkipWithError("run play/update_render first");
    return;
  }
  MemcpyFloor floor(size_t(pixels) * 4, state.range(1) == 1);
  for (auto _ : state) {
    floor.Run();
    benchmark::DoNotOptimize(floor.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Memcpy)
    ->Name("reference/memcpy")
    ->ArgNames({"whole", "in_cache"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.3);

int playFrames = 0;                // frames the first start took to reach Play
std::vector<std::string> decoded;  // the pictures decoded on the way

// range(0): 0 a first start (an empty data folder every time), 1 a returning one (the folder a
// first start left).
void ColdStartBinary(benchmark::State& state) {
  const bool returning = state.range(0) == 1;
  {
    RunningGame& level = FreshLevel();
    if (!Ready(state)) return;
    playFrames = level.frames + 1;
    decoded = level.codec->files;
    state.counters["pictures"] = double(decoded.size());
    state.counters["decode_ms"] = level.codec->seconds * 1e3;
    current.reset();
  }
  const fs::path data = Folder().Fresh("binary");
  const std::vector<std::string> args = {QUILLMERE_BINARY,           "--headless", "--frames",
                                         std::to_string(playFrames), "--data-dir", data.string()};
  if (returning && RunProcess(args) < 0) state.SkipWithError("the first start failed");
  for (auto _ : state) {
    if (!returning) {
      state.PauseTiming();
      Folder().Fresh("binary");
      state.ResumeTiming();
    }
    const double s = RunProcess(args);
    if (s < 0) state.SkipWithError("quillmere --headless --frames N failed");
    state.SetIterationTime(s);
  }
  state.counters["frames"] = playFrames;
}
BENCHMARK(ColdStartBinary)
    ->Name("play/cold_start_binary")
    ->ArgName("returning")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void StartFloor(benchmark::State& state) {
  if (decoded.empty()) {
    state.SkipWithError("run play/cold_start_binary first");
    return;
  }
  quill::bench::TimeStartFloor(state, decoded);
}
BENCHMARK(StartFloor)
    ->Name("reference/start_floor")
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// Keeps each run's median time per iteration to print the ratios afterwards.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const bool manual = r.benchmark_name().find("manual_time") != std::string::npos;
      const double t = manual ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
      const double perIteration = t / benchmark::GetTimeUnitMultiplier(r.time_unit);
      std::string name = r.run_name.str();
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      seconds[name].push_back(perIteration);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Median(const std::string& prefix) const {
    auto it = seconds.lower_bound(prefix);
    if (it == seconds.end() || it->first.rfind(prefix, 0) != 0 || it->second.empty()) return -1;
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
  std::map<std::string, std::vector<double>> seconds;
};

void Row(const char* what, double value, double reference, double goal) {
  if (value < 0 || reference <= 0) {
    std::printf("%-24s %10s %10s %8s %6.2f  not measured\n", what, "-", "-", "-", goal);
    return;
  }
  const double ratio = value / reference;
  std::printf("%-24s %8.3fms %8.3fms %8.3f %6.2f  %s\n", what, value * 1e3, reference * 1e3, ratio,
              goal, ratio <= goal ? "meets" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Collector c;
  benchmark::RunSpecifiedBenchmarks(&c);
  std::printf("\n%-24s %10s %10s %8s %6s\n", "ratio", "measured", "floor", "ratio", "goal");
  const double still = c.Median("play/update_render");
  Row("still_frame/in_cache", still, c.Median("reference/memcpy/whole:0/in_cache:1"), 2.0);
  Row("still_frame/out_of_cache", still, c.Median("reference/memcpy/whole:0/in_cache:0"), 2.0);
  const double zoom = c.Median("play/zoom_render");
  Row("zoom_frame/in_cache", zoom, c.Median("reference/memcpy/whole:1/in_cache:1"), 1.5);
  Row("zoom_frame/out_of_cache", zoom, c.Median("reference/memcpy/whole:1/in_cache:0"), 1.5);
  Row("zoom_frame/3ms", zoom, 3e-3, 1.0);
  std::sort(zoomMoving.begin(), zoomMoving.end());
  const double moving = zoomMoving.empty() ? -1 : zoomMoving[zoomMoving.size() / 2];
  Row("zoom_moving/out_of_cache", moving, c.Median("reference/memcpy/whole:1/in_cache:0"), 1.5);
  Row("zoom_moving/3ms", moving, 3e-3, 1.0);
  const double floor = c.Median("reference/start_floor");
  Row("cold_start/first", c.Median("play/cold_start_binary/returning:0"), floor, 1.3);
  Row("cold_start/returning", c.Median("play/cold_start_binary/returning:1"), floor, 1.3);
  benchmark::Shutdown();
  return 0;
}
