/*
 * Polls the particle system each frame to decide when to destroy the object; an unset system
 * counts as finished, and Play ignores it.
 */
#include "effects/particle_animation_component.hpp"

#include "platform/engine/particles/particle_system.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

void ParticleAnimationComponent::Play() {
  if (ParticleSystem) ParticleSystem->Play();
}

void ParticleAnimationComponent::Update() {
  if (!ParticleSystem || !ParticleSystem->IsAlive(true)) SceneObject::Destroy(&gameObject());
}

}  // namespace quill
