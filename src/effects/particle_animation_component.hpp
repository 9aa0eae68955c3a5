#pragma once

#include "platform/engine/component.hpp"

namespace quill {

class ParticleSystem;

// Keeps its object while ParticleSystem (child systems included) lives, and removes it after.
// A system that is not playing by the first frame ends the object in that frame, so it must
// play from creation or be started with Play() before then.
class ParticleAnimationComponent : public Component {
 public:
  quill::ParticleSystem* ParticleSystem = nullptr;

  void Play();

 protected:
  void Update() override;
};

}  // namespace quill
