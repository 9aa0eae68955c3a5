/*
 * Moves the hand through its animations, using completion events for the appearing and
 * disappearing ones and a per-frame wait for the lesson between them. The second hint skips both
 * events and goes straight to the wait.
 */
#include "effects/tutorial_hint_manager.hpp"

#include "effects/tutorial_lessons.hpp"
#include "platform/engine/anim/skeleton_animation.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

void TutorialHintManager::Start() {
  Player_ = GetComponent<SkeletonAnimation>();
  if (!Player_) return;
  if (IsSecondHint) {
    Player_->SetAnimation(0, HintAnimationName, true);
    StartSequence(WaitForLesson());
    return;
  }
  if (Player_->SetAnimation(0, AppearAnimationName, false)) {
    Player_->CompleteEvent.Add(this, &TutorialHintManager::TrackAppearEndAnimationHandler);
  }
}

void TutorialHintManager::TrackAppearEndAnimationHandler(TrackEntry& entry) {
  // The event also reports other tracks and animations, so both are checked.
  if (entry.trackIndex != 0 || entry.animationName() != AppearAnimationName) return;
  // Removed before the idle loop starts, as the appearing stage must begin the wait just once.
  Player_->CompleteEvent.Remove(this, &TutorialHintManager::TrackAppearEndAnimationHandler);
  Player_->SetAnimation(0, IdleAnimationName, true);
  StartSequence(WaitForLesson());
}

Sequence TutorialHintManager::WaitForLesson() {
  co_await NextFrame();
  // Either open lesson keeps the hand on screen.
  while (TutorialLessons::Current().NeedTutorialTap() ||
         TutorialLessons::Current().NeedTutorialTap2()) {
    co_await NextFrame();
  }
  if (IsSecondHint) {
    DestroyHint();
    co_return;
  }
  if (Player_->SetAnimation(0, DissapearAnimationName, false)) {
    Player_->CompleteEvent.Add(this, &TutorialHintManager::TrackDissapeaEndAnimationHandler);
  } else {
    // No completion would follow an animation that did not start, so the object goes now.
    DestroyHint();
  }
}

void TutorialHintManager::TrackDissapeaEndAnimationHandler(TrackEntry& entry) {
  if (entry.trackIndex != 0 || entry.animationName() != DissapearAnimationName) return;
  DestroyHint();
}

void TutorialHintManager::DestroyHint() {
  SceneObject::Destroy(&gameObject());
}

}  // namespace quill
