// Frame-loop overhead per active component per frame. Each component does nothing in Update,
// so the time per frame divided by the component count is what the loop itself costs.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"

namespace {

class Idle : public quill::Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
  void LateUpdate() override { benchmark::DoNotOptimize(updates); }
};

void BM_FrameLoop(benchmark::State& state) {
  quill::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    quill::SceneObject::Create("o")->AddComponent<Idle>();
  }
  engine.Tick(1.0f / 60);
  for (auto _ : state)
    engine.Tick(1.0f / 60);
  state.counters["components"] = count;
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
