#pragma once

#include "dialogs/modal_dialog.hpp"
#include "platform/engine/single_instance.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {

// Asks whether to leave. Leaving sends the app to the background (on the desktop the window is
// minimised); the game is never ended from here.
class ExitDialog : public ModalDialog, public SingleInstance<ExitDialog> {
 public:
  Ref<Text> MessageText, YesText, NoText;

  // The yes button: closes at once, both close events raised, then the app goes away.
  void OnCloseApplication();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace quill
