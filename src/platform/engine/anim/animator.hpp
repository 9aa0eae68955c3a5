#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/anim/animation_clip.hpp"
#include "platform/engine/anim/animation_system.hpp"
#include "platform/engine/component.hpp"

namespace quill {

// Plays named states over clips: Play("Shake") runs the state's clip from its start; a state
// that does not loop moves on to its next state at the end (the default state unless named),
// so a one-off reminder returns to rest by itself. The first state added is the default state,
// entered before the first frame.
class Animator : public Component, public FrameAnimated {
 public:
  // A state without a clip holds the pose it finds.
  void AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip,
                bool loop = false, std::string next = {});
  void SetDefaultState(const std::string& name) { default_ = name; }
  bool HasState(const std::string& name) const { return Find(name) != nullptr; }

  // Logs a warning and keeps the current state when there is no such state.
  bool Play(const std::string& state, float normalizedTime = 0);
  const std::string& currentState() const { return current_; }
  bool IsInState(const std::string& state) const { return current_ == state; }
  float normalizedTime() const;
  float speed = 1;

  void AdvanceAnimation(float deltaTime) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    bool loop;
    std::string next;
  };
  const State* Find(const std::string& name) const;

  std::vector<State> states_;
  std::string default_;
  std::string current_;
  float time_ = 0;
};

}  // namespace quill
