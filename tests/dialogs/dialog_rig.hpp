#pragma once

#include <memory>
#include <string>

#include "app/input/ui_manager.hpp"
#include "dialogs/simple_animation_component.hpp"
#include "platform/engine/anim/animation.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill::test {

// Stands for the canvas's touch receiver: only its enabled switch matters here.
class FakeReceiver : public Component {};

// An engine with a UIManager over a fake receiver, and panels whose one clip scales the panel
// from 0 to 1 over half a second. Frames are 1/64 s, so the open takes 32 frames and the close
// (at twice the speed, backwards) 16.
struct DialogRig {
  static constexpr float kFrame = 1.0f / 64;
  static constexpr float kClipLength = 0.5f;

  DialogRig() {
    SceneObject* canvas = SceneObject::Create("Canvas");
    receiver = canvas->AddComponent<FakeReceiver>();
    ui = canvas->AddComponent<UIManager>();
    ui->Raycaster = receiver;
  }
  ~DialogRig() {
    engine.Shutdown();
    LoadingIndicator::SetInstance(nullptr);
  }
  DialogRig(const DialogRig&) = delete;
  DialogRig& operator=(const DialogRig&) = delete;

  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.Tick(kFrame);
  }
  void BackKey() { engine.QueueInput({InputEvent::Kind::BackKey}); }

  static std::shared_ptr<AnimationClip> OpenClip(const std::string& name = "open") {
    auto clip = std::make_shared<AnimationClip>(name, kClipLength);
    clip->SetCurve("", AnimatedProperty::Scale, AnimationCurve::Linear(0, 0, kClipLength, 1));
    return clip;
  }

  // A panel object holding the clip player and its driver, with the dialog D on it. Built in an
  // awake batch, so D wakes with its driver already there.
  template <typename D>
  D* Panel(const std::string& name) {
    engine.BeginAwakeBatch();
    SceneObject* o = SceneObject::Create(name);
    auto* player = o->AddComponent<Animation>();
    player->AddClip(OpenClip(), "open");
    auto* driver = o->AddComponent<SimpleAnimationComponent>();
    driver->Anim = player;
    D* dialog = o->template AddComponent<D>();
    dialog->Anim = driver;
    engine.EndAwakeBatch();
    return dialog;
  }

  // Frames until the driver's play has stopped; fails the test past the limit.
  int FramesUntilStopped(SimpleAnimationComponent& driver, int limit = 200) {
    int n = 0;
    while (driver.IsPlaying() && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }

  Engine engine;
  FakeReceiver* receiver = nullptr;
  UIManager* ui = nullptr;
};

}  // namespace quill::test
