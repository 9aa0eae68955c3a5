#include "session/hint_manager.hpp"

#include "platform/engine/anim/skeleton_animation.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

void HintManager::Awake() {
  Animation_ = GetComponent<SkeletonAnimation>();
  if (!Animation_) return;
  // The player may sit after this component on the object and not have woken yet.
  if (!Animation_->skeleton() && !Animation_->skeletonName.empty())
    Animation_->SetSkeleton(Animation_->skeletonName);
  TrackEntry* entry = Animation_->SetAnimation(0, IdleAnimationName, false);
  if (!entry) return;
  entry->CompleteEvent.AddOnce(
      [object = &gameObject(), life = gameObject().lifetime()](TrackEntry&) {
        if (!life.expired()) SceneObject::Destroy(object);
      });
}

}  // namespace quill
