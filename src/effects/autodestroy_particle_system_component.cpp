/*
 * Plays the particle system found on its own object in Awake and destroys that object from
 * LateUpdate once the system is no longer alive; without a system it logs an error and the object
 * stays.
 */
#include "effects/autodestroy_particle_system_component.hpp"

#include "platform/engine/log.hpp"
#include "platform/engine/particles/particle_system.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

void AutodestroyParticleSystemComponent::Awake() {
  Obj_ = GetComponent<ParticleSystem>();
  if (!Obj_) {
    Log::Error("AutodestroyParticleSystemComponent on " + gameObject().name() +
               " has no particle system");
    return;
  }
  Obj_->Play();
}

void AutodestroyParticleSystemComponent::LateUpdate() {
  if (Obj_ && !Obj_->IsAlive(true)) SceneObject::Destroy(&gameObject());
}

}  // namespace quill
