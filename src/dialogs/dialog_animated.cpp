#include "dialogs/dialog_animated.hpp"

namespace quill {

void DialogAnimated::Awake() {
  Dialog::Awake();
  if (!Anim) Anim.Reset(GetComponent<SimpleAnimationComponent>());
}

void DialogAnimated::Show() {
  SimpleAnimationComponent* anim = Anim.Get();
  FinishPlayUnderWay(anim);
  Dialog::Show();
  BlockInput();
  if (!anim) return ForwardEndedHandler();
  anim->ForwardEndedEvent.Set([this] { ForwardEndedHandler(); });
  anim->PlayForward(0);
}

void DialogAnimated::ForwardEndedHandler() {
  if (SimpleAnimationComponent* anim = Anim.Get()) anim->ForwardEndedEvent.Clear();
  UnblockInput();
}

void DialogAnimated::Close() {
  // A hidden panel has no close to play, and a block taken for it would never be given back;
  // a close already under way holds its own.
  SimpleAnimationComponent* anim = Anim.Get();
  if (!IsVisible() || Closing(anim)) return;
  BlockInput();
  if (!anim) return BackwardEndedHandler();
  anim->BackwardEndedEvent.Set([this] { BackwardEndedHandler(); });
  anim->PlayBackward();
}

void DialogAnimated::BackwardEndedHandler() {
  UnblockInput();
  if (SimpleAnimationComponent* anim = Anim.Get()) anim->BackwardEndedEvent.Clear();
  Dialog::Hide();
}

}  // namespace quill
