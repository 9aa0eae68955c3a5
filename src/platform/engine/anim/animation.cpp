/*
 * Plays named clip states on a scene object. Enabling registers the player with AnimationSystem,
 * which then calls AdvanceAnimation once a frame; that moves the enabled states on, tells clip
 * events and ends, and finally poses the object through Sample. Event handlers run in the middle
 * of this and may change the list of states, so a state is checked with Owns before it is touched
 * again.
 */
#include "platform/engine/anim/animation.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

AnimationState* Animation::AddClip(std::shared_ptr<const AnimationClip> clip,
                                   const std::string& name) {
  if (!clip) {
    Log::Error("AddClip without a clip: " + name);
    return nullptr;
  }
  // The new state starts disabled at time 0. Replacing a state keeps its place in the list but
  // destroys the old object, so pointers handed out for it earlier are dead.
  auto state = std::make_unique<AnimationState>(name, clip);
  AnimationState* raw = state.get();
  auto it = std::find_if(states_.begin(), states_.end(), [&](auto& s) { return s->name == name; });
  if (it != states_.end()) {
    *it = std::move(state);
  } else {
    states_.push_back(std::move(state));
  }
  if (!clip_) clip_ = clip;
  return raw;
}

void Animation::RemoveClip(const std::string& name) {
  std::erase_if(states_, [&](auto& s) { return s->name == name; });
}

void Animation::SetClip(std::shared_ptr<const AnimationClip> clip) {
  clip_ = std::move(clip);
  if (clip_ && !GetState(clip_->name)) AddClip(clip_, clip_->name);
}

AnimationState* Animation::GetState(const std::string& name) const {
  for (const auto& s : states_)
    if (s->name == name) return s.get();
  return nullptr;
}

// The default clip is found by its own name, so a state added under a different name is not the
// one played here.
bool Animation::Play() {
  if (!clip_) return false;
  return Play(clip_->name);
}

bool Animation::Play(const std::string& name) {
  AnimationState* state = GetState(name);
  // An unknown name leaves whatever is playing untouched.
  if (!state) {
    Log::Warning("Animation has no clip " + name);
    return false;
  }
  for (auto& s : states_)
    if (s.get() != state) s->enabled = false;
  state->enabled = true;
  return true;
}

void Animation::Stop() {
  for (auto& s : states_) {
    s->enabled = false;
    s->time = 0;
  }
}

void Animation::Stop(const std::string& name) {
  if (AnimationState* s = GetState(name)) {
    s->enabled = false;
    s->time = 0;
  }
}

void Animation::Rewind() {
  for (auto& s : states_)
    s->time = 0;
}

void Animation::Rewind(const std::string& name) {
  if (AnimationState* s = GetState(name)) s->time = 0;
}

// Weight is a gate here, not a blend factor: states are applied at full strength in list order.
void Animation::Sample() {
  for (const auto& s : states_)
    if (s->enabled && s->weight > 0) s->clip->SampleAnimation(gameObject(), s->time);
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(const std::string& name) const {
  const AnimationState* s = GetState(name);
  return s && s->enabled;
}

void Animation::OnEnable() {
  AnimationSystem::Register(this);
}

void Animation::OnDisable() {
  AnimationSystem::Unregister(this);
  // An end not yet told belongs to the frame after it; told at the next enable it would seem
  // to end whatever plays then.
  endedLastFrame_.clear();
}

void Animation::Start() {
  if (playAutomatically) Play();
}

// The start of the step is excluded and its end included, so an event on the border of two steps
// is told once: going from 0.2 to 0.5 tells one at 0.5 but not one at 0.2. Forwards from 0, an
// event at 0 counts too, as no earlier step could have reached it.
void Animation::FireEvents(const AnimationState& state, float from, float to) {
  // A handler may remove the state, and with it the last hold on the clip: keep the clip while
  // walking its events, and tell no more of them once the state is gone.
  const std::shared_ptr<const AnimationClip> clip = state.clip;
  const AnimationState* const walked = &state;
  for (const auto& e : clip->events()) {
    const bool passed = from <= to ? (e.time > from && e.time <= to) || (from == 0 && e.time == 0)
                                   : (e.time < from && e.time >= to);
    if (!passed) continue;
    ClipEvent.Invoke(e.name);
    if (!Owns(walked)) return;
  }
}

bool Animation::Owns(const AnimationState* state) const {
  return std::any_of(states_.begin(), states_.end(), [state](auto& s) { return s.get() == state; });
}

void Animation::AdvanceAnimation(float deltaTime) {
  // Ends are told a frame late, so that a poll in Update and this notification agree.
  if (!endedLastFrame_.empty()) {
    // Moved to a local because a handler may disable this player, and OnDisable clears the member
    // list during the walk.
    auto ended = std::move(endedLastFrame_);
    endedLastFrame_.clear();
    for (const auto& name : ended)
      EndedEvent.Invoke(name);
  }
  // Handlers may add or remove clips: walk a snapshot of names.
  std::vector<AnimationState*> playing;
  for (auto& s : states_)
    if (s->enabled) playing.push_back(s.get());
  for (AnimationState* s : playing) {
    // An earlier state's handler may have removed or stopped this one since the snapshot was
    // taken.
    if (!Owns(s) || !s->enabled) continue;
    const float length = s->length();
    const float from = s->time;
    float to = from + deltaTime * s->speed;
    bool ended = false;
    switch (s->wrapMode) {
      case WrapMode::Once:
        if (s->speed >= 0 && to >= length) {
          to = length;
          ended = true;
        } else if (s->speed < 0 && to <= 0) {
          to = 0;
          ended = true;
        }
        break;
      case WrapMode::ClampForever:
        to = std::clamp(to, 0.0f, length);
        break;
      case WrapMode::Loop:
        if (length > 0 && (to >= length || to < 0)) {
          // A wrap is told in two parts, up to the border and on from the other side. With length
          // 2, time 1.9 and a step of 0.3, to is 2.2: events after 1.9 up to 2 are told, then time
          // becomes 0.2 and those from 0 to 0.2 follow.
          FireEvents(*s, from, s->speed >= 0 ? length : 0);
          if (!Owns(s)) continue;
          const float wrapped = std::fmod(to, length);
          // fmod keeps the sign of to, so playing backwards needs the length added: -0.2 becomes
          // 1.8 in a clip of length 2.
          to = wrapped < 0 ? wrapped + length : wrapped;
          s->time = to;
          FireEvents(*s, s->speed >= 0 ? 0 : length, to);
          continue;
        }
        break;
    }
    s->time = to;
    FireEvents(*s, from, to);
    // An event handler may have removed the clip.
    if (!Owns(s)) continue;
    if (ended) {
      // The last pose is applied now because the closing Sample skips disabled states. Rewinding
      // afterwards lets the next Play start from 0.
      if (s->weight > 0) s->clip->SampleAnimation(gameObject(), s->time);
      s->enabled = false;
      s->time = 0;
      endedLastFrame_.push_back(s->name);
    }
  }
  Sample();
}

}  // namespace quill
