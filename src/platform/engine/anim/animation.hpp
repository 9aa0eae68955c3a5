#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/anim/animation_clip.hpp"
#include "platform/engine/anim/animation_state.hpp"
#include "platform/engine/anim/animation_system.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"

namespace quill {

// A clip player: named clip states, one of them the default clip. Playing states advance by
// the frame time times their speed once a frame after Update (before LateUpdate) and are
// applied to the object and its children.
class Animation : public Component, public FrameAnimated {
 public:
  // Plays the default clip before the first frame.
  bool playAutomatically = false;

  // Adds (or replaces) the state named name for clip. The first clip added becomes the
  // default clip unless one is set.
  AnimationState* AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name);
  void RemoveClip(const std::string& name);
  // The default clip, played by Play(); setting it adds a state named after the clip if the
  // player has none for it.
  const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AnimationClip> clip);

  AnimationState* GetState(const std::string& name) const;
  AnimationState* operator[](const std::string& name) const { return GetState(name); }
  // In the order they were added.
  const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }
  int GetClipCount() const { return static_cast<int>(states_.size()); }

  // Enables the state and stops every other one. The state keeps its time, so callers who
  // want a fresh start set the time first; a state that ended by itself was rewound already.
  // False when there is no such clip.
  bool Play();
  bool Play(const std::string& name);
  // Stops and rewinds (no end notification).
  void Stop();
  void Stop(const std::string& name);
  void Rewind();
  void Rewind(const std::string& name);
  // Applies the enabled states at their current times without advancing them.
  void Sample();

  bool isPlaying() const;
  bool IsPlaying(const std::string& name) const;

  // The state's name, once, on the first frame after a play ended by reaching the clip's end
  // (or its start, played backwards). Stop does not raise it.
  Event<const std::string&> EndedEvent;
  // A clip event's name when the play passes its time.
  Event<const std::string&> ClipEvent;

  void AdvanceAnimation(float deltaTime) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void FireEvents(const AnimationState& state, float from, float to);
  bool Owns(const AnimationState* state) const;

  std::vector<std::unique_ptr<AnimationState>> states_;
  std::shared_ptr<const AnimationClip> clip_;
  std::vector<std::string> endedLastFrame_;
};

}  // namespace quill
