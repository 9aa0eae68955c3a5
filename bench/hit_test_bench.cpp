// The tap path of a 40-group picture: which group a screen position hits (every group tested
// from the top down against its rectangle and mask), and a tap that misses everything with a
// listener on the miss event. Allocations are counted by a replaced operator new; the path that
// does not log must make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "differences/hog_group.hpp"
#include "differences/hog_world.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/scene_object.hpp"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

// The replaced pair hands out malloc memory, so free is the matching release; the compiler
// cannot see that once it inlines a new-expression into a delete of its own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace quill;

// 20 elements and 20 items over a 1280 x 800 picture shown whole on a 1280 x 800 screen. The
// items are discs in overlapping 160 x 160 rectangles, tested through their masks.
struct Picture {
  Picture() {
    Device::SetScreenSize(1280, 800);
    camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 400;
    engine.BeginAwakeBatch();
    SceneObject* root = SceneObject::Create("World");
    world = root->AddComponent<HogWorld>();
    for (int i = 0; i < 40; ++i) {
      const bool item = i % 2 == 1;
      const Rect rect{-640.0f + 60.0f * static_cast<float>(i % 20),
                      -400.0f + 300.0f * static_cast<float>(i / 20) + 20.0f * (i % 3), 160, 160};
      SceneObject* o = SceneObject::Create((item ? "item" : "element") + std::to_string(i), root);
      SceneObject* image = SceneObject::Create("Image", o);
      image->SetPosition({rect.center().x, rect.center().y, 0});
      image->AddComponent<SpriteRenderer>();
      auto* g = o->AddComponent<HogGroup>();
      g->Init(item ? PhotoshopHog::GroupType::Item : PhotoshopHog::GroupType::Element, 0, 0,
              o->name());
      g->AddLayer(PhotoshopHog::LayerType::Image, image, o->name());
      BitArrayN mask(160 * 160);
      for (int r = 0; r < 160; ++r) {
        for (int c = 0; c < 160; ++c) {
          const int dx = c - 80, dy = r - 80;
          mask.Set(c + r * 160, dx * dx + dy * dy < 75 * 75);
        }
      }
      g->SetHitData(item ? PhotoshopHog::CollisionType::Pixel : PhotoshopHog::CollisionType::Box,
                    std::move(mask), 160, rect);
      world->Groups.push_back(g);
    }
    engine.EndAwakeBatch();
    for (HogGroup* g : world->Groups)
      g->EnableCollision(g->GroupType() == PhotoshopHog::GroupType::Item);
    world->CameraWorld = camera;
  }
  Engine engine;
  Camera* camera = nullptr;
  HogWorld* world = nullptr;
};

std::vector<Vector2> Taps(int count, uint32_t seed) {
  Random::InitState(seed);
  std::vector<Vector2> taps;
  for (int i = 0; i < count; ++i)
    taps.push_back({Random::Range(0.0f, 1279.0f), Random::Range(0.0f, 799.0f)});
  return taps;
}

void BM_HitTest40Groups(benchmark::State& state) {
  Picture picture;
  const std::vector<Vector2> taps = Taps(1024, 7);
  int hits = 0;
  for (Vector2 t : taps)
    hits += picture.world->GetHogGroup(t) != nullptr;
  size_t i = 0;
  const long long before = allocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(picture.world->GetHogGroup(taps[i]));
    i = (i + 1) & 1023;
  }
  state.counters["allocs_per_tap"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["hit_share"] = hits / 1024.0;
}
BENCHMARK(BM_HitTest40Groups);

// A tap that hits nothing, as the camera controller handles it: the pick, then the miss event
// with its canvas position.
void BM_MissedTap40Groups(benchmark::State& state) {
  Picture picture;
  std::vector<Vector2> misses;
  for (Vector2 t : Taps(4096, 11)) {
    if (!picture.world->GetHogGroup(t) && misses.size() < 256) misses.push_back(t);
  }
  float sink = 0;
  picture.world->MissedEvent.Add([&sink](Vector2 p) { sink += p.x; });
  size_t i = 0;
  const long long before = allocations.load();
  for (auto _ : state) {
    const Vector2 t = misses[i];
    if (!picture.world->PickItemByPosition(t)) picture.world->MissedTap(t);
    i = (i + 1) % misses.size();
  }
  benchmark::DoNotOptimize(sink);
  state.counters["allocs_per_tap"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["misses"] = static_cast<double>(misses.size());
}
BENCHMARK(BM_MissedTap40Groups);

}  // namespace
