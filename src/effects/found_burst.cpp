/*
 * Listens for animation starts on the mark's skeleton player and, for the burst animation alone,
 * spawns the sparks as a child at the mark's position, on the mark's layer.
 */
#include "effects/found_burst.hpp"

#include "effects/effect_templates.hpp"
#include "platform/engine/anim/skeleton_animation.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

void FoundBurst::Awake() {
  if (auto* player = GetComponent<SkeletonAnimation>()) {
    player->StartEvent.Add(this, &FoundBurst::StartAnimationHandler);
  }
}

void FoundBurst::StartAnimationHandler(TrackEntry& entry) {
  if (entry.animationName() != BurstAnimationName) return;
  SceneObject* sparks =
      EffectTemplates::SparkBurst().Instantiate(&gameObject(), gameObject().position());
  if (sparks) sparks->SetLayer(gameObject().layer(), true);
}

}  // namespace quill
