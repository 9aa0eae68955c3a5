// Clip data is read from files at run time; whatever bytes a file holds, reading must either
// refuse it or give clips whose curves are usable, and playing every clip must not crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/anim/animation.hpp"
#include "platform/engine/anim/clip_library.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/image.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quill;
  LogCapture quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto clips = ClipLibrary::Parse(text, "fuzz.xml");
  for (const auto& clip : clips) {
    if (clip->name.empty() || !std::isfinite(clip->length()) || clip->length() < 0)
      __builtin_trap();
    for (const auto& b : clip->bindings()) {
      if (b.curve.length() == 0) __builtin_trap();
      for (int k = 1; k < b.curve.length(); ++k)
        if (b.curve.keys()[k - 1].time >= b.curve.keys()[k].time) __builtin_trap();
    }
  }
  Engine engine;
  SceneObject* root = SceneObject::Create("fuzz");
  root->AddComponent<Image>();
  SceneObject::Create("Knob", root)->AddComponent<Image>();
  auto* player = root->AddComponent<Animation>();
  for (const auto& clip : clips)
    player->AddClip(clip, clip->name);
  for (const auto& clip : clips) {
    player->Play(clip->name);
    for (int i = 0; i < 3; ++i)
      engine.Tick(0.25f);
  }
  return 0;
}
