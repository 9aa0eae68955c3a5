/*
 * Restarts a countdown on each Show and hides the panel when it reaches zero; a second Show while
 * it is up starts the full time again.
 */
#include "dialogs/block_dialog.hpp"

#include <algorithm>

#include "app/config/globals.hpp"
#include "platform/engine/time.hpp"

namespace quill {

void BlockDialog::Awake() {
  Dialog::Awake();
  ClaimInstance();
  Hide();
}

void BlockDialog::OnDestroy() {
  ReleaseInstance();
}

void BlockDialog::Show() {
  Dialog::Show();
  Timer_ = Globals::MissBlockBan;
}

void BlockDialog::Update() {
  Timer_ = std::max(0.0f, Timer_ - Time::deltaTime());
  if (Timer_ <= 0) Hide();
}

}  // namespace quill
