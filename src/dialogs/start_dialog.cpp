/*
 * Runs a start panel from first frame to dismissal. Start shows the panel together with the
 * session's own view and asks the black fade to show and then hide; OnPlay hides the button, plays
 * the panel out and calls PrePlay on the session. DismissHandler then switches the object off and
 * calls Play.
 */
#include "dialogs/start_dialog.hpp"

#include "dialogs/black_dialog.hpp"
#include "differences/location_api.hpp"
#include "differences/play_controller.hpp"
#include "platform/engine/log.hpp"

namespace quill {

void StartDialog::Awake() {
  Dialog::Awake();
  Instance_ = this;
  if (!Anim) Anim.Reset(GetComponent<SimpleAnimationComponent>());
}

void StartDialog::OnDestroy() {
  // The last panel to wake holds Instance_, so an older one destroyed later must not clear it.
  if (Instance_ == this) Instance_ = nullptr;
}

void StartDialog::Start() {
  Show();
}

PlayController* StartDialog::Session() {
  LocationAPI* hub = LocationAPI::Instance();
  return hub ? hub->GameDialog() : nullptr;
}

void StartDialog::Show() {
  Dialog::Show();
  if (PlayController* session = Session()) session->Show();
  if (SceneObject* button = Button.Get()) button->SetActive(true);
  if (BlackDialog* black = BlackDialog::Instance()) {
    black->Show(
        true,
        [] {
          if (BlackDialog* b = BlackDialog::Instance()) b->Hide(true);
        },
        0);
  }
}

void StartDialog::OnPlay() {
  SceneObject* button = Button.Get();
  // The panel is already on its way out.
  if (button && !button->activeSelf()) return;
  if (button) button->SetActive(false);
  SimpleAnimationComponent* anim = Anim.Get();
  if (anim) {
    anim->ForwardEndedEvent.Set([this] { DismissHandler(); });
    anim->PlayForward(0);
  }
  if (PlayController* session = Session()) session->PrePlay();
  // Without an animation no end event will come, so dismissal runs here, still after PrePlay.
  if (!anim) DismissHandler();
}

void StartDialog::DismissHandler() {
  // The event outlives the play, so the handler is removed to run once.
  if (SimpleAnimationComponent* anim = Anim.Get()) anim->ForwardEndedEvent.Clear();
  gameObject().SetActive(false);
  if (PlayController* session = Session()) {
    session->Play();
  } else {
    Log::Warning("StartDialog: no play session to start");
  }
}

}  // namespace quill
