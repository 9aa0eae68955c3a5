#pragma once

#include <string>

#include "platform/engine/anim/animation.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill::controls {

// What every control of the kit has: a base tint handed to its colour followers, and the clip
// player on its own object whose clips show its states.
class AnimatedControl : public Component {
 public:
  Color color{0.16f, 0.62f, 0.56f, 1};
  // The clip player; the control's own when left empty.
  Ref<Animation> anim;

  // Hands color to every colour follower among this object and its active descendants that
  // belongs to this control.
  void UpdateColors();

 protected:
  void LookUpAnim();
  // Plays a clip from its start.
  void PlayClip(const std::string& name);

 private:
  bool toldNoPlayer_ = false;
};

}  // namespace quill::controls
