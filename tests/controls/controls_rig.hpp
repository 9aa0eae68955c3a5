#pragma once

#include <filesystem>

#include "controls/control_templates.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/pointer_event_data.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill::test {

// A 540 x 960 screen with one canvas at one canvas unit per pixel, and the game's assets, so
// controls are built from their real templates and clips. Controls are built in an awake batch,
// as a scene builder does, so their fields are set before they wake.
struct ControlsRig {
  ControlsRig() {
    Device::Reset();
    Device::SetAssetDirectory(QUILLMERE_ASSET_DIR);
    Device::SetScreenSize(540, 960);
    canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
  }
  ~ControlsRig() {
    engine.Shutdown();
    Device::Reset();
  }
  ControlsRig(const ControlsRig&) = delete;
  ControlsRig& operator=(const ControlsRig&) = delete;

  template <typename Build>
  auto Make(Build build) {
    engine.BeginAwakeBatch();
    auto* made = build(canvas);
    engine.EndAwakeBatch();
    return made;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.Tick(1.0f / 60);
  }
  static PointerEventData At(Vector2 screen) {
    PointerEventData data;
    data.position = screen;
    return data;
  }

  Engine engine;
  SceneObject* canvas = nullptr;
};

}  // namespace quill::test
