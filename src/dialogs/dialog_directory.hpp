#pragma once

#include <array>
#include <cstddef>

namespace quill {

class Dialog;

// The dialogs the play screen opens, by what they are for.
enum class DialogKind { Pause, Invite, Shop, Exit, RateUs, Result, Loose, Count };

// Where the play session finds the dialogs of the game screen without knowing their classes:
// each dialog enters itself when it wakes and leaves when it is destroyed, so a screen built
// without one of them simply finds none (and says so) instead of failing to build.
class DialogDirectory {
 public:
  static void Register(DialogKind kind, Dialog* dialog);
  // Only the dialog that is registered leaves; a newer one of the same kind stays.
  static void Unregister(DialogKind kind, const Dialog* dialog);
  static Dialog* Find(DialogKind kind);
  static const char* Name(DialogKind kind);

 private:
  static std::array<Dialog*, static_cast<std::size_t>(DialogKind::Count)>& Slots();
};

}  // namespace quill
