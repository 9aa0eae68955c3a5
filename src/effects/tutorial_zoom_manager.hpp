#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/sequence.hpp"

namespace quill {

class SkeletonAnimation;
class TrackEntry;

// The pinch hand of the zoom lesson, drawn by the SkeletonAnimation on its object: it
// appears, loops its hint while the lesson is open, and once the player has zoomed in it
// disappears, removes itself and starts the tap lesson that follows. Without a skeleton
// player it does nothing and stays.
class TutorialZoomManager : public Component {
 public:
  static constexpr const char* AppearAnimationName = "zoom_appear";
  static constexpr const char* IdleAnimationName = "zoom_hint_idle";
  static constexpr const char* DissapearAnimationName = "zoom_disappear";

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
