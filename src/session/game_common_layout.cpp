/*
 * Writes the relaxed symbol in place of the countdown and switches the red alert, skipping
 * whichever object is absent.
 */
#include "session/game_common_layout.hpp"

namespace quill {

void GameCommonLayout::SetVisibleRedAlert(bool bVisible) {
  if (SceneObject* alert = RedAlert.Get()) {
    if (alert->activeSelf() != bVisible) alert->SetActive(bVisible);
  }
}

void GameCommonLayout::ShowRelaxed() {
  if (Text* text = Timer.Get()) text->text = RelaxedSymbol;
  SetVisibleRedAlert(false);
}

}  // namespace quill
