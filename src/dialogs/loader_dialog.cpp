/*
 * Hides itself on waking and serves as the LoadingIndicator, giving that slot up on destruction
 * unless another object has taken it.
 */
#include "dialogs/loader_dialog.hpp"

namespace quill {

void LoaderDialog::Awake() {
  ClaimInstance();
  LoadingIndicator::SetInstance(this);
  Dialog::Awake();
  Hide();
}

void LoaderDialog::OnDestroy() {
  ReleaseInstance();
  if (LoadingIndicator::Instance() == this) LoadingIndicator::SetInstance(nullptr);
}

}  // namespace quill
