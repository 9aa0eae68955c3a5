/*
 * Shows a count as a row of star objects whose own active flags are its only record, so Start has
 * to run before the first LightNext or it would switch that star off again.
 */
#include "controls/remaining_stars.hpp"

#include "platform/engine/anim/animation.hpp"

namespace quill {

void RemainingStars::Start() {
  for (const Ref<SceneObject>& star : stars) {
    if (SceneObject* s = star.Get()) s->SetActive(false);
  }
}

void RemainingStars::LightNext() {
  for (const Ref<SceneObject>& star : stars) {
    SceneObject* s = star.Get();
    // Empty references are skipped without using up a call.
    if (s && !s->activeSelf()) {
      s->SetActive(true);
      // A star with a clip player pops in.
      if (Animation* pop = s->GetComponent<Animation>()) pop->Play();
      return;
    }
  }
}

int RemainingStars::LitCount() const {
  int lit = 0;
  for (const Ref<SceneObject>& star : stars) {
    if (const SceneObject* s = star.Get(); s && s->activeSelf()) ++lit;
  }
  return lit;
}

}  // namespace quill
