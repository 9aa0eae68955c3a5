/*
 * Runs timed callbacks, each tied to an owner component, once per frame after the update phase.
 * Add queues a tween in a state shared by all calls; Run advances each by scaled frame time,
 * passes the eased fraction to its step and calls completed at the end. Callbacks may add or stop
 * tweens while Run is looping, so tweens are only marked dead during a pass and erased when the
 * outermost one finishes.
 */
#include "platform/engine/tween/tweens.hpp"

#include <algorithm>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/time.hpp"

namespace quill {

struct Tweens::Tween {
  Id id;
  // May be dereferenced only while ownerLife has not expired; otherwise it serves just for
  // comparing addresses.
  const Component* owner;
  std::weak_ptr<void> ownerLife;
  float duration;
  Ease ease;
  std::function<void(float)> step;  // gets the eased fraction
  std::function<void()> completed;
  int64_t startFrame;
  double elapsed = 0;
  bool dead = false;
};

struct Tweens::State {
  std::vector<Tween> tweens;
  // Incremented before use, so the first id is 1 and 0 stays free as Add's failure value.
  Id next = 0;
  int running = 0;  // > 0 while Run steps, so additions wait in the list's tail
};

// The state lives in the engine's system, so it goes with that engine and a new engine starts
// with no tweens.
Tweens::State& Tweens::Current() {
  if (auto s = state_.lock()) return *s;
  auto s = std::make_shared<State>();
  state_ = s;
  // The lambda holds the lasting shared_ptr while state_ only observes it. Engine::Current() must
  // not be null here, which Add checks first.
  Engine::Current()->AddSystem(FramePhase::AfterUpdate, [s] { Run(*s); });
  return *s;
}

Tweens::Id Tweens::Add(Component* owner, float duration, Ease ease, std::function<void(float)> step,
                       std::function<void()> completed) {
  if (!owner || !Engine::Current()) {
    Log::Error("A tween needs an owner and a running engine");
    return 0;
  }
  State& s = Current();
  const Id id = ++s.next;
  // A negative duration becomes 0, which finishes on the first step.
  s.tweens.push_back({id, owner, owner->lifetime(), std::max(duration, 0.0f), ease, std::move(step),
                      std::move(completed), Time::frameCount()});
  return id;
}

Tweens::Id Tweens::Float(Component* owner, float from, float to, float duration, Ease ease,
                         std::function<void(float)> step, std::function<void()> completed) {
  return Add(
      owner, duration, ease,
      [from, to, step = std::move(step)](float k) {
        if (step) step(from + (to - from) * k);
      },
      std::move(completed));
}

Tweens::Id Tweens::Vector(Component* owner, Vector3 from, Vector3 to, float duration, Ease ease,
                          std::function<void(Vector3)> step, std::function<void()> completed) {
  return Add(
      owner, duration, ease,
      [from, to, step = std::move(step)](float k) {
        if (step) step(from + (to - from) * k);
      },
      std::move(completed));
}

void Tweens::Run(State& s) {
  ++s.running;
  const int64_t frame = Time::frameCount();
  // Fixed before the loop, so tweens added by callbacks wait for a later pass.
  const size_t n = s.tweens.size();
  for (size_t i = 0; i < n; ++i) {
    if (s.tweens[i].dead) continue;
    // The expiry test must come first: it keeps a freed owner from being dereferenced. A tween
    // dropped here never calls completed.
    if (s.tweens[i].ownerLife.expired() || s.tweens[i].owner->IsDestroyed()) {
      s.tweens[i].dead = true;
      continue;
    }
    // A tween does not move in the frame that created it; its first step uses a later frame's
    // delta.
    if (s.tweens[i].startFrame == frame) continue;
    // Callbacks may start tweens and reallocate the list: work on copies of what is needed.
    Tween& t = s.tweens[i];
    t.elapsed += Time::deltaTime();
    // Testing for zero duration here also avoids dividing by it below. With duration 0.5 and
    // elapsed 0.25 the fraction is 0.5, which ExponentialOut turns into 0.96875.
    const bool last = t.duration <= 0 || t.elapsed >= t.duration;
    const float k = EaseValue(t.ease, last ? 1.0f : static_cast<float>(t.elapsed / t.duration));
    // Set before the callbacks, so IsRunning already returns false inside the final step and
    // completed.
    if (last) t.dead = true;
    auto step = t.step;
    auto completed = last ? std::move(t.completed) : std::function<void()>{};
    if (step) step(k);
    if (completed) completed();
  }
  --s.running;
  if (s.running == 0) std::erase_if(s.tweens, [](const Tween& t) { return t.dead; });
}

void Tweens::Stop(Id id) {
  auto s = state_.lock();
  if (!s) return;
  for (auto& t : s->tweens)
    if (t.id == id) t.dead = true;
  // During a pass the entry is only marked, because erasing would shift the indices Run is using.
  // Stopping does not call completed.
  if (s->running == 0) std::erase_if(s->tweens, [](const Tween& t) { return t.dead; });
}

void Tweens::StopAll(const Component* owner) {
  auto s = state_.lock();
  if (!s) return;
  for (auto& t : s->tweens)
    if (t.owner == owner) t.dead = true;
  if (s->running == 0) std::erase_if(s->tweens, [](const Tween& t) { return t.dead; });
}

bool Tweens::IsRunning(Id id) {
  auto s = state_.lock();
  if (!s) return false;
  return std::any_of(s->tweens.begin(), s->tweens.end(), [id](const Tween& t) {
    return t.id == id && !t.dead && !t.ownerLife.expired();
  });
}

int Tweens::Count(const Component* owner) {
  auto s = state_.lock();
  if (!s) return 0;
  return static_cast<int>(std::count_if(
      s->tweens.begin(), s->tweens.end(),
      [owner](const Tween& t) { return t.owner == owner && !t.dead && !t.ownerLife.expired(); }));
}

int Tweens::Count() {
  auto s = state_.lock();
  if (!s) return 0;
  return static_cast<int>(std::count_if(s->tweens.begin(), s->tweens.end(), [](const Tween& t) {
    return !t.dead && !t.ownerLife.expired();
  }));
}

}  // namespace quill
