#pragma once

#include <string>

#include "dialogs/action_list.hpp"
#include "platform/engine/anim/animation.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

enum class AnimState { None = 0, Forward = 1, Backward = 2 };

// Plays a panel's default clip forwards (open) or backwards (close) and tells the end of each
// play once. A play asked for in the other direction while one is running turns it round where
// it stands, and the interrupted play counts as ended at once.
class SimpleAnimationComponent : public Component {
 public:
  // The clip player on the panel; the object's own when left empty.
  Ref<Animation> Anim;
  float ForwardSpeed = 1;
  float BackwardSpeed = -2;
  // Raised when a play of that direction ends. They belong to whoever starts the play; this
  // component never clears them.
  ActionList ForwardEndedEvent;
  ActionList BackwardEndedEvent;

  bool IsPlaying() const;
  AnimState AnimationState() const { return AnimState_; }

  void PlayForward(float delay);
  void PlayBackward();
  // Makes the clip whose state is named name the default clip.
  void SetAnimation(const std::string& name);
  // The same, with "_ws" appended on a wide screen.
  void SetSecondAnim(const std::string& name);
  // The pose of the default clip's first frame, without playing.
  void Rewind();

 protected:
  void Awake() override;
  // Notices the end of a play on the first frame in which the player has stopped.
  void Update() override;

 private:
  Animation* Player() const;
  // The playback state of the default clip, or null (logged once) when the player has none.
  quill::AnimationState* State();
  bool SelectState(const std::string& name);
  Sequence DelayedForward(float delay);

  AnimState AnimState_ = AnimState::None;
  std::string StateName_;
  bool ReportedMissing_ = false;
};

}  // namespace quill
