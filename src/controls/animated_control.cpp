/*
 * Finds the control's clip player, restarts state clips on it and passes the base colour to its
 * followers.
 */
#include "controls/animated_control.hpp"

#include <vector>

#include "controls/i_dynamic_color.hpp"
#include "platform/engine/log.hpp"

namespace quill::controls {

void AnimatedControl::LookUpAnim() {
  if (!anim) anim.Reset(GetComponent<Animation>());
}

void AnimatedControl::UpdateColors() {
  std::vector<IDynamicColor*> followers;
  gameObject().GetComponentsInChildren(followers);
  // Followers of a nested control name another object as their parent, so they keep their own
  // tint.
  for (IDynamicColor* f : followers)
    if (f->ParentObject() == &gameObject()) f->UpdateColor(color);
}

void AnimatedControl::PlayClip(const std::string& name) {
  Animation* player = anim.Get();
  if (!player) {
    // Said once per control, not at every press.
    if (!toldNoPlayer_) Log::Warning("Control " + gameObject().name() + " has no clip player");
    toldNoPlayer_ = true;
    return;
  }
  player->Rewind(name);
  player->Play(name);
}

}  // namespace quill::controls
