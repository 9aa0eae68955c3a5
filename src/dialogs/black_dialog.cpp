/*
 * Fades the screen through one animation driver: Show takes an input block, waits if it must and
 * starts the clip, whose end runs the caller's handler; Hide gives the block back, so each Show
 * needs one Hide.
 */
#include "dialogs/black_dialog.hpp"

namespace quill {

void BlackDialog::Awake() {
  Dialog::Awake();
  ClaimInstance();
  if (!Anim) Anim.Reset(GetComponent<SimpleAnimationComponent>());
  Dialog::Hide();
}

void BlackDialog::OnDestroy() {
  ReleaseInstance();
}

void BlackDialog::Update() {
  Updated_ = true;
}

void BlackDialog::Show(bool appear, std::function<void()> handler, float delay) {
  BlockInput();
  Dialog::Show();
  // Updated_ is still false on the first show, so that one takes the sequence even with delay 0. A
  // later show with delay 0.5 also waits the five frames before its half second.
  if (delay <= 0 && Updated_) return StartFade(appear, std::move(handler));
  Delay_ = delay;
  StartSequence(WaitAndFade(appear, std::move(handler)));
}

Sequence BlackDialog::WaitAndFade(bool appear, std::function<void()> handler) {
  for (int i = 0; i < 5; ++i)
    co_await NextFrame();
  if (Delay_ > 0) co_await Seconds(Delay_);
  StartFade(appear, std::move(handler));
}

void BlackDialog::StartFade(bool appear, std::function<void()> handler) {
  SimpleAnimationComponent* anim = Anim.Get();
  if (!anim) {
    // Without a driver the handler runs at once, so the caller's Hide still returns the block.
    if (handler) handler();
    return;
  }
  if (appear) {
    anim->BackwardEndedEvent.Set(std::move(handler));
    anim->PlayBackward();
  } else {
    anim->ForwardEndedEvent.Set(std::move(handler));
    anim->PlayForward(0);
  }
}

void BlackDialog::Hide(bool appear) {
  UnblockInput();
  SimpleAnimationComponent* anim = Anim.Get();
  if (appear) {
    Hide();
    if (anim) anim->BackwardEndedEvent.Clear();
  } else if (anim) {
    anim->ForwardEndedEvent.Clear();
  }
}

}  // namespace quill
