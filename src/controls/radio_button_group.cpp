/*
 * Announces the new choice, then searches the loaded scenes for this group's buttons and switches
 * off the others still on.
 */
#include "controls/radio_button_group.hpp"

#include <vector>

#include "controls/radio_button.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill::controls {

void RadioButtonGroup::Apply(RadioButton* r) {
  // Listeners run while the previously chosen button still has its value on.
  optionSelectedEvent.Invoke(r ? r->owner() : nullptr);
  std::vector<RadioButton*> buttons;
  if (Engine* engine = Engine::Current()) {
    for (Scene* scene : engine->LoadedScenes())
      for (SceneObject* root : scene->GetRootObjects())
        root->GetComponentsInChildren(buttons, true);
  }
  for (RadioButton* b : buttons) {
    if (b == r || b->buttonGroup.Get() != this || !b->value) continue;
    // Cleared first, or Animate would return early; with value false it does not call back into
    // Apply.
    b->isAnimated = false;
    b->value = false;
    b->Animate();
  }
}

}  // namespace quill::controls
