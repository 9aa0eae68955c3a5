/*
 * Holds an input block around a panel's open and close plays. Show and Hide take the block and
 * start the play; the matching ended handler releases it and empties the driver's event. Closing
 * runs from OnResume through Hide to BackwardEndedHandler, which hides the panel before raising
 * ClosedEvent.
 */
#include "dialogs/modal_dialog.hpp"

#include "app/audio/sound.hpp"

namespace quill {

void ModalDialog::Awake() {
  Dialog::Awake();
  if (!Anim) Anim.Reset(GetComponent<SimpleAnimationComponent>());
}

void ModalDialog::Start() {
  Dialog::Hide();
}

void ModalDialog::Show() {
  SimpleAnimationComponent* anim = Anim.Get();
  FinishPlayUnderWay(anim);
  Dialog::Show();
  BlockInput();
  // Without a driver no end event will come, so the handler runs at once to release the block just
  // taken.
  if (!anim) return ForwardEndedHandler();
  anim->ForwardEndedEvent.Set([this] { ForwardEndedHandler(); });
  anim->PlayForward(0);
}

void ModalDialog::ForwardEndedHandler() {
  UnblockInput();
  if (SimpleAnimationComponent* anim = Anim.Get()) anim->ForwardEndedEvent.Clear();
}

void ModalDialog::Hide() {
  // A hidden panel has no close to play, and a block taken for it would never be given back.
  if (!IsVisible()) return;
  SimpleAnimationComponent* anim = Anim.Get();
  if (!anim) {
    // Taken only so that the unblock in BackwardEndedHandler has a block to match.
    BlockInput();
    return BackwardEndedHandler();
  }
  anim->BackwardEndedEvent.Add([this] { BackwardEndedHandler(); });
  anim->PlayBackward();
  BlockInput();
}

void ModalDialog::BackwardEndedHandler() {
  UnblockInput();
  if (SimpleAnimationComponent* anim = Anim.Get()) anim->BackwardEndedEvent.Clear();
  Dialog::Hide();
  if (!ClosedEvent.Empty()) ClosedEvent.Invoke();
}

void ModalDialog::OnResume() {
  Sound::Play(SoundName::Click);
  if (!BeforeClosedEvent.Empty()) BeforeClosedEvent.Invoke();
  Hide();
}

void ModalDialog::CloseDialog() {
  OnResume();
}

}  // namespace quill
