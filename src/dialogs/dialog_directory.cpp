/*
 * Keeps one pointer per dialog kind in a table shared by the whole program; it does not own the
 * dialogs, so each must unregister before it is destroyed or Find returns a dangling pointer.
 */
#include "dialogs/dialog_directory.hpp"

namespace quill {

std::array<Dialog*, static_cast<std::size_t>(DialogKind::Count)>& DialogDirectory::Slots() {
  // Built on the first call with every slot null, so registering does not depend on the start
  // order of other statics.
  static std::array<Dialog*, static_cast<std::size_t>(DialogKind::Count)> slots{};
  return slots;
}

void DialogDirectory::Register(DialogKind kind, Dialog* dialog) {
  // Count is the number of kinds, not a kind: the seven kinds use indexes 0 to 6, and 7 would fall
  // past the end.
  if (kind == DialogKind::Count) return;
  Slots()[static_cast<std::size_t>(kind)] = dialog;
}

void DialogDirectory::Unregister(DialogKind kind, const Dialog* dialog) {
  if (kind == DialogKind::Count) return;
  Dialog*& slot = Slots()[static_cast<std::size_t>(kind)];
  if (slot == dialog) slot = nullptr;
}

Dialog* DialogDirectory::Find(DialogKind kind) {
  if (kind == DialogKind::Count) return nullptr;
  return Slots()[static_cast<std::size_t>(kind)];
}

const char* DialogDirectory::Name(DialogKind kind) {
  switch (kind) {
    case DialogKind::Pause:
      return "PauseDialog";
    case DialogKind::Invite:
      return "InviteDialog";
    case DialogKind::Shop:
      return "ShopDialog";
    case DialogKind::Exit:
      return "ExitDialog";
    case DialogKind::RateUs:
      return "RateUsDialog";
    case DialogKind::Result:
      return "ResultDialog";
    case DialogKind::Loose:
      return "LooseDialog";
    case DialogKind::Count:
      break;
  }
  return "?";
}

}  // namespace quill
