#include "platform/engine/anim/animation_system.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/tween/tweens.hpp"

namespace quill {

struct AnimationSystem::State {
  std::vector<FrameAnimated*> items;  // null where unregistered while running
  int running = 0;
};

// Held by the engine's system, so a new engine starts with an empty list.
AnimationSystem::State& AnimationSystem::Current() {
  if (auto s = state_.lock()) return *s;
  if (Engine::Current()) Tweens::Attach();
  auto s = std::make_shared<State>();
  state_ = s;
  if (Engine* e = Engine::Current()) e->AddSystem(FramePhase::AfterUpdate, [s] { Run(*s); });
  return *s;
}

void AnimationSystem::Register(FrameAnimated* item) {
  State& s = Current();
  if (std::find(s.items.begin(), s.items.end(), item) == s.items.end()) s.items.push_back(item);
}

void AnimationSystem::Unregister(FrameAnimated* item) {
  auto s = state_.lock();
  if (!s) return;
  for (auto& i : s->items)
    if (i == item) i = nullptr;
  if (s->running == 0) std::erase(s->items, nullptr);
}

bool AnimationSystem::IsRegistered(const FrameAnimated* item) {
  auto s = state_.lock();
  return s && std::find(s->items.begin(), s->items.end(), item) != s->items.end();
}

void AnimationSystem::Run(State& s) {
  ++s.running;
  const float dt = Time::deltaTime();
  // Things registered during the run wait for the next frame.
  const size_t n = s.items.size();
  for (size_t i = 0; i < n; ++i)
    if (s.items[i]) s.items[i]->AdvanceAnimation(dt);
  --s.running;
  if (s.running == 0) std::erase(s.items, nullptr);
}

}  // namespace quill
