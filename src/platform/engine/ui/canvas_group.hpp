#pragma once

#include "platform/engine/component.hpp"

namespace quill {

// Opacity and input switches for a whole UI subtree. Nested groups multiply their alpha; any
// group above that is not interactable or does not block raycasts decides for all below it.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // The combined state of the groups from obj up to its canvas.
  static float AlphaAt(const SceneObject& obj);
  static bool InteractableAt(const SceneObject& obj);
  static bool BlocksRaycastsAt(const SceneObject& obj);
};

}  // namespace quill
