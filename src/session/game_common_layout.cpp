#include "session/game_common_layout.hpp"

namespace quill {

void GameCommonLayout::SetVisibleRedAlert(bool bVisible) {
  if (SceneObject* alert = RedAlert.Get()) {
    if (alert->activeSelf() != bVisible) alert->SetActive(bVisible);
  }
}

}  // namespace quill
