#pragma once

#include <memory>
#include <vector>

namespace quill {

// Something the frame loop moves on once a frame, after Update, sequences, delayed calls and
// tweens, and before LateUpdate: clip players, animators, skeletons, particle systems.
class FrameAnimated {
 public:
  virtual ~FrameAnimated() = default;
  virtual void AdvanceAnimation(float deltaTime) = 0;
};

// The list of live FrameAnimated things of the current engine, advanced in the order they
// registered. Components register while enabled and active.
class AnimationSystem {
 public:
  static void Register(FrameAnimated* item);
  static void Unregister(FrameAnimated* item);
  static bool IsRegistered(const FrameAnimated* item);

 private:
  struct State;
  static State& Current();
  static void Run(State& state);
  static inline std::weak_ptr<State> state_;
};

}  // namespace quill
