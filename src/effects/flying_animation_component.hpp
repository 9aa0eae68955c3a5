#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "effects/flying_animation_component_info.hpp"
#include "platform/engine/anim/animation_clip.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/math_types.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/single_instance.hpp"

namespace quill {

// Sends a stream of small objects, copies of one template, from one point to another of its
// own rectangle: each grows and fades in at the start, flies a curved path while shrinking and
// fades out at the end. The caller hears each leaving and each arrival with its number, and the
// end of the whole effect. UI input stays blocked while it runs. The object is active only
// while an effect runs.
class FlyingAnimationComponent : public Component, public SingleInstance<FlyingAnimationComponent> {
 public:
  // The kinds of flying object, chosen by index.
  std::vector<FlyingAnimationComponentInfo> Objects;

  // Starts count objects (at least one) of kind index from from to to, in this object's local
  // space. Ignored while an effect runs. An index outside Objects is logged and ignored.
  void Play(int index, Vector3 from, Vector3 to, int count, std::function<void(int)> flyOutCallback,
            std::function<void(int)> flyInCallback, std::function<void()> endedCallback);

  bool IsRunning() const { return Running_; }
  // The objects in flight now, for the screen that watches them.
  const std::vector<Ref<SceneObject>>& SpawnedObjects() const { return Objects_; }
  // The clip of the current (or last) run.
  const std::shared_ptr<AnimationClip>& Clip() const { return Clip_; }
  float AnimLength() const { return AnimLength_; }
  const std::vector<float>& FlyOutTimers() const { return FlyOutTimers_; }
  const std::vector<float>& FlyInTimers() const { return FlyInTimers_; }

 protected:
  void Awake() override;
  void Update() override;
  // A screen torn down mid-flight gives its input block back.
  void OnDestroy() override;

 private:
  void CreateAnim();
  void Spawn();
  void Finish();
  void Block();
  void Unblock();

  FlyingAnimationComponentInfo Info_;
  float Timer_ = 0;
  std::vector<Ref<SceneObject>> Objects_;
  std::function<void(int)> FlyOutCallback_;
  std::function<void(int)> FlyInCallback_;
  std::function<void()> EndedCallback_;
  int SpawnIndex_ = 0;
  int FlyInIndex_ = 0;
  std::shared_ptr<AnimationClip> Clip_;
  float AnimLength_ = 0;
  Vector3 From_, To_;
  int Counter_ = 0;
  std::vector<float> FlyOutTimers_;
  std::vector<float> FlyInTimers_;
  bool Running_ = false;
  bool Blocked_ = false;
};

}  // namespace quill
