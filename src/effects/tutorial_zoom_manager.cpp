/*
 * Shows the zoom lesson's hand: the end of the appearing animation starts the idle loop and a
 * per-frame wait, and the end of the wait starts the disappearing animation and the next tap
 * lesson. The object is destroyed when that last animation completes.
 */
#include "effects/tutorial_zoom_manager.hpp"

#include "effects/tutorial_lessons.hpp"
#include "platform/engine/anim/skeleton_animation.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

void TutorialZoomManager::Start() {
  Player_ = GetComponent<SkeletonAnimation>();
  if (!Player_) return;
  if (Player_->SetAnimation(0, AppearAnimationName, false)) {
    Player_->CompleteEvent.Add(this, &TutorialZoomManager::TrackAppearEndAnimationHandler);
  }
}

void TutorialZoomManager::TrackAppearEndAnimationHandler(TrackEntry& entry) {
  if (entry.trackIndex != 0 || entry.animationName() != AppearAnimationName) return;
  // The appearing stage is over; unsubscribing keeps the handler from starting a second wait.
  Player_->CompleteEvent.Remove(this, &TutorialZoomManager::TrackAppearEndAnimationHandler);
  Player_->SetAnimation(0, IdleAnimationName, true);
  StartSequence(WaitForLesson());
}

Sequence TutorialZoomManager::WaitForLesson() {
  co_await NextFrame();
  // Asks Current() anew each frame, so a change of override takes effect during the wait.
  while (TutorialLessons::Current().NeedTutorialZoom())
    co_await NextFrame();
  if (Player_->SetAnimation(0, DissapearAnimationName, false)) {
    Player_->CompleteEvent.Add(this, &TutorialZoomManager::TrackDissapeaEndAnimationHandler);
  } else {
    // Without a disappearing animation there is no completion to wait for; the next lesson is
    // still started below.
    DestroyHint();
  }
  // In the frame the lesson ends, not after the hand has gone.
  TutorialLessons::Current().StartZoom2Tutorial();
}

void TutorialZoomManager::TrackDissapeaEndAnimationHandler(TrackEntry& entry) {
  if (entry.trackIndex != 0 || entry.animationName() != DissapearAnimationName) return;
  DestroyHint();
}

void TutorialZoomManager::DestroyHint() {
  SceneObject::Destroy(&gameObject());
}

}  // namespace quill
