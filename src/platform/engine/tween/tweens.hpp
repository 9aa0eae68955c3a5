#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/math_types.hpp"
#include "platform/engine/tween/ease.hpp"

namespace quill {

class Component;

// Values animated over time for an owner component. Each frame, after Update, sequences and
// delayed calls, every tween adds the frame time to its elapsed time and takes one step at
// t = elapsed / duration, the last one at exactly t = 1; its step callback gets the eased
// value, then on the last step the completion callback runs. A tween started during a frame
// takes its first step on the next one. Tweens die silently with their owner.
class Tweens {
 public:
  using Id = uint64_t;

  static Id Float(Component* owner, float from, float to, float duration, Ease ease,
                  std::function<void(float)> step, std::function<void()> completed = {});
  static Id Vector(Component* owner, Vector3 from, Vector3 to, float duration, Ease ease,
                   std::function<void(Vector3)> step, std::function<void()> completed = {});

  // Stopping never runs the completion callback.
  static void Stop(Id id);
  static void StopAll(const Component* owner);
  static bool IsRunning(Id id);
  static int Count(const Component* owner);
  static int Count();
  // Joins the current engine's frame now, so that tweens step before animations (which call
  // this before they join).
  static void Attach() { Current(); }

 private:
  struct Tween;
  struct State;
  static State& Current();
  static Id Add(Component* owner, float duration, Ease ease, std::function<void(float)> step,
                std::function<void()> completed);
  static void Run(State& state);

  static inline std::weak_ptr<State> state_;
};

}  // namespace quill
