/*
 * Counts open blocks and turns the touch receiver back on once the count is back at zero.
 */
#include "app/input/ui_manager.hpp"

#include "platform/engine/log.hpp"

namespace quill {

void UIManager::Awake() {
  if (Instance()) Log::Error("UIManager::Instance already created");
  ClaimInstance();
}

void UIManager::OnDestroy() {
  ReleaseInstance();
}

void UIManager::Block(bool showLoader) {
  ++BlockCounter_;
  SetReceiverEnabled(false);
  if (showLoader && LoadingIndicator::Instance()) {
    ShowLoader_ = true;
    LoadingIndicator::Instance()->ShowIndicator();
  }
}

void UIManager::Unblock() {
  --BlockCounter_;
  if (BlockCounter_ < 0) {
    Log::Warning("Unblock() does not match Block()");
    BlockCounter_ = 0;
  }
  if (BlockCounter_ > 0) return;
  SetReceiverEnabled(true);
  // An indicator raised by an inner block stays until the outermost one ends: after Block(false),
  // Block(true), Unblock the count is 1, and the return above skips this.
  if (ShowLoader_ && LoadingIndicator::Instance()) {
    ShowLoader_ = false;
    LoadingIndicator::Instance()->HideIndicator();
  }
}

void UIManager::SetReceiverEnabled(bool enabled) {
  if (Component* receiver = Raycaster.Get()) receiver->SetEnabled(enabled);
}

}  // namespace quill
