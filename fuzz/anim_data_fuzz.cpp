// Animation data is read from files at run time; whatever bytes a file holds, reading must
// either refuse it or give a skeleton whose references hold, and playing every animation of it
// must not crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/anim/skeleton_animation.hpp"
#include "platform/engine/anim/skeleton_data.hpp"
#include "platform/engine/anim/skeleton_part.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quill;
  LogCapture quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto skeleton = SkeletonData::Parse(text, "fuzz.xml");
  if (!skeleton) return 0;
  for (size_t i = 0; i < skeleton->parts.size(); ++i) {
    const auto& p = skeleton->parts[i];
    if (p.name.empty()) __builtin_trap();
    if (!p.parent.empty()) {
      bool earlier = false;
      for (size_t j = 0; j < i; ++j)
        earlier |= skeleton->parts[j].name == p.parent;
      if (!earlier) __builtin_trap();
    }
  }
  for (const auto& a : skeleton->animations) {
    if (!std::isfinite(a.duration) || a.duration < 0) __builtin_trap();
    for (const auto& c : a.curves) {
      if (!skeleton->FindPart(c.part) || c.curve.length() == 0) __builtin_trap();
      for (int k = 1; k < c.curve.length(); ++k)
        if (c.curve.keys()[k - 1].time >= c.curve.keys()[k].time) __builtin_trap();
    }
  }
  // Pictures are not the point here: keep the asset cache out of it.
  SkeletonPart::SetSpriteLoader([](const std::string&) { return SpritePtr{}; });
  Engine engine;
  auto* player = SceneObject::Create("fuzz")->AddComponent<SkeletonAnimation>();
  player->SetSkeleton(skeleton);
  int track = 0;
  for (const auto& a : skeleton->animations) {
    player->SetAnimation(track % 3, a.name, track % 2 == 0);
    ++track;
  }
  for (int i = 0; i < 4; ++i)
    engine.Tick(0.25f);
  return 0;
}
