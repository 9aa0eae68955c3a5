/*
 * Fills the exit prompt's labels and carries out a yes: the dialog hides, its close events go out,
 * then the app is sent to the background. Awake and OnDestroy mirror each other, entering and
 * leaving both the dialog directory and the single-instance slot.
 */
#include "dialogs/exit_dialog.hpp"

#include "app/localization/localization.hpp"
#include "dialogs/dialog_directory.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"

namespace quill {
namespace {

void SetText(const Ref<Text>& label, StringName name) {
  if (Text* t = label.Get()) t->text = Localization::Get(name);
}

}  // namespace

void ExitDialog::Awake() {
  ModalDialog::Awake();
  ClaimInstance();
  DialogDirectory::Register(DialogKind::Exit, this);
  if (Localization::Instance()) {
    SetText(MessageText, StringName::ExitDialogueDescription);
    SetText(YesText, StringName::Yes);
    SetText(NoText, StringName::No);
  }
}

void ExitDialog::OnDestroy() {
  DialogDirectory::Unregister(DialogKind::Exit, this);
  ReleaseInstance();
}

void ExitDialog::OnCloseApplication() {
  // An open still playing would give its block back after the panel is gone; end it first.
  FinishPlayUnderWay(Anim.Get());
  // The qualified call goes straight to Dialog's own Hide, past any override further down.
  Dialog::Hide();
  if (!BeforeClosedEvent.Empty()) BeforeClosedEvent.Invoke();
  if (!ClosedEvent.Empty()) ClosedEvent.Invoke();
  Log::Message("Exit: the app goes to the background");
  Device::MoveToBackground();
}

}  // namespace quill
