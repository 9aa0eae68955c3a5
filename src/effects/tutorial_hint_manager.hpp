#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/sequence.hpp"

namespace quill {

class SkeletonAnimation;
class TrackEntry;

// The tapping hand of a tap lesson, drawn by the SkeletonAnimation on its object: it appears,
// taps in a loop while the lesson is open, and disappears and removes itself once the player
// has tapped. The second lesson's pointer (IsSecondHint) loops "hint" and leaves without
// appearing or disappearing. Without a skeleton player it does nothing and stays.
class TutorialHintManager : public Component {
 public:
  static constexpr const char* AppearAnimationName = "tap_appear";
  static constexpr const char* IdleAnimationName = "tap_idle";
  static constexpr const char* DissapearAnimationName = "tap_dissapear";
  static constexpr const char* HintAnimationName = "hint";

  bool IsSecondHint = false;

 protected:
  void Start() override;

 private:
  void TrackAppearEndAnimationHandler(TrackEntry& entry);
  void TrackDissapeaEndAnimationHandler(TrackEntry& entry);
  Sequence WaitForLesson();
  void DestroyHint();

  SkeletonAnimation* Player_ = nullptr;
};

}  // namespace quill
