#pragma once

#include "platform/engine/component.hpp"

namespace quill {

class ParticleSystem;

// Starts the particle system on its object and removes the object once the system, child
// systems included, has no particles left and emits no more.
class AutodestroyParticleSystemComponent : public Component {
 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  ParticleSystem* Obj_ = nullptr;
};

}  // namespace quill
