/*
 * Start subscribes to the clip player, and the event whose name matches EndEventName destroys the
 * object; other clip events are ignored. Without a player nothing is subscribed and the object
 * stays.
 */
#include "effects/image_animation_component.hpp"

#include "platform/engine/anim/animation.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

void ImageAnimationComponent::Start() {
  Vector3 p = gameObject().localPosition();
  p.z = 0;
  gameObject().SetLocalPosition(p);
  if (auto* player = GetComponent<Animation>()) {
    player->ClipEvent.Add(this, &ImageAnimationComponent::ClipEventHandler);
  }
}

void ImageAnimationComponent::ClipEventHandler(const std::string& name) {
  if (name == EndEventName) AnimationEndedHandler();
}

void ImageAnimationComponent::AnimationEndedHandler() {
  SceneObject::Destroy(&gameObject());
}

}  // namespace quill
