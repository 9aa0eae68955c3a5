#pragma once

#include "dialogs/dialog.hpp"
#include "dialogs/simple_animation_component.hpp"
#include "platform/engine/event.hpp"

namespace quill {

// The closing protocol the modal panels (exit, invite, rate, shop, pause) share. A listener
// hears of a close twice: BeforeClosedEvent when it is decided, before the animation, and
// ClosedEvent once the panel is gone. Listeners subscribe and unsubscribe themselves; the dialog
// never clears their lists. A concrete dialog adds its own static Instance
// (SingleInstance<T>, claimed in its Awake) and its buttons.
class ModalDialog : public Dialog {
 public:
  // The panel's animation driver; the object's own when left empty.
  Ref<SimpleAnimationComponent> Anim;
  Event<> ClosedEvent;
  Event<> BeforeClosedEvent;

  // Activates the panel and plays it open, input blocked until the play ends.
  void Show() override;
  // Plays the panel closed, input blocked until it is gone.
  void Hide() override;
  // The close or resume button: click, BeforeClosedEvent, then the animated close.
  void OnResume();
  // The back key resumes, unless a dialog says otherwise.
  void CloseDialog() override;

 protected:
  void Awake() override;
  // Modal panels start hidden, just before their first frame.
  void Start() override;
  virtual void ForwardEndedHandler();
  virtual void BackwardEndedHandler();
};

}  // namespace quill
