#pragma once

#include "dialogs/dialog.hpp"
#include "dialogs/simple_animation_component.hpp"

namespace quill {

// A dialog that opens by playing its clip forwards and closes by playing it backwards, holding
// one input block for exactly as long as each play runs.
class DialogAnimated : public Dialog {
 public:
  // The panel's animation driver; the object's own when left empty.
  Ref<SimpleAnimationComponent> Anim;

  void Show() override;
  virtual void ForwardEndedHandler();
  // The animated close.
  virtual void Close();
  virtual void BackwardEndedHandler();

 protected:
  void Awake() override;
};

}  // namespace quill
