/*
 * Runs a small state machine over clips. Play picks a state and poses the object at once;
 * AdvanceAnimation, registered for between OnEnable and OnDisable, moves the time on, samples the
 * clip and switches state at its end. States name each other and are looked up when needed.
 */
#include "platform/engine/anim/animator.hpp"

#include <cmath>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

void Animator::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip,
                        bool loop, std::string next) {
  for (auto& s : states_) {
    if (s.name == name) {
      s = {name, std::move(clip), loop, std::move(next)};
      return;
    }
  }
  states_.push_back({name, std::move(clip), loop, std::move(next)});
  if (default_.empty()) default_ = name;
}

const Animator::State* Animator::Find(const std::string& name) const {
  for (const auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::Play(const std::string& state, float normalizedTime) {
  const State* s = Find(state);
  if (!s) {
    Log::Warning("Animator has no state " + state);
    return false;
  }
  current_ = state;
  // From fraction to seconds: 0.25 of a 2 second clip starts at 0.5.
  time_ = s->clip ? normalizedTime * s->clip->length() : 0;
  if (s->clip) s->clip->SampleAnimation(gameObject(), time_);
  return true;
}

float Animator::normalizedTime() const {
  const State* s = Find(current_);
  if (!s || !s->clip || s->clip->length() <= 0) return 0;
  return time_ / s->clip->length();
}

void Animator::OnEnable() {
  AnimationSystem::Register(this);
}

void Animator::OnDisable() {
  AnimationSystem::Unregister(this);
}

void Animator::Start() {
  // A Play made before Start wins over the default.
  if (current_.empty() && !default_.empty()) Play(default_);
}

void Animator::AdvanceAnimation(float deltaTime) {
  const State* s = Find(current_);
  if (!s || !s->clip) return;
  const float length = s->clip->length();
  time_ += deltaTime * speed;
  if (s->loop) {
    // A time of 2.5 in a 2 second clip becomes 0.5; fmod by a zero length would give NaN.
    if (length > 0) time_ = std::fmod(time_, length);
  } else if (time_ >= length) {
    // Sets the last pose even when the frame overshoots the end; the overshoot is not carried into
    // the next state.
    s->clip->SampleAnimation(gameObject(), length);
    const std::string next = s->next.empty() ? default_ : s->next;
    if (next != current_) {
      Play(next);
      return;
    }
    // A default state without a next leads back to itself and holds its last pose here.
    time_ = length;
  }
  s->clip->SampleAnimation(gameObject(), time_);
}

}  // namespace quill
