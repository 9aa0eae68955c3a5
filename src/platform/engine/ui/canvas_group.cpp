/*
 * Each query walks from an object up through its parents and folds the enabled groups it meets
 * into one answer, which stays 1 or true when there are none.
 */
#include "platform/engine/ui/canvas_group.hpp"

#include "platform/engine/scene_object.hpp"

namespace quill {

namespace {
template <typename F>
void ForGroups(const SceneObject& obj, F&& f) {
  for (const SceneObject* o = &obj; o; o = o->parent()) {
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
      if (!f(*g)) return;
    }
  }
}
}  // namespace

float CanvasGroup::AlphaAt(const SceneObject& obj) {
  float a = 1;
  ForGroups(obj, [&](const CanvasGroup& g) {
    // Returning true keeps the walk going to the root: two nested groups at 0.5 give 0.25.
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::InteractableAt(const SceneObject& obj) {
  bool yes = true;
  // The assignment's value is also the result, so the first group that says false ends the walk.
  ForGroups(obj, [&](const CanvasGroup& g) { return yes = g.interactable; });
  return yes;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& obj) {
  bool yes = true;
  ForGroups(obj, [&](const CanvasGroup& g) { return yes = g.blocksRaycasts; });
  return yes;
}

}  // namespace quill
