#pragma once

#include <vector>

namespace quill {

class Dialog;

// Every dialog alive, and which of the visible ones lies in front of which. Panels are drawn
// by canvas and then in hierarchy order, so the one drawn last is the one the player sees on
// top: it alone answers the back key, and while any panel lies in front of the play screen its
// clock stands still.
class DialogStack {
 public:
  // Dialogs enter when constructed and leave when destroyed.
  static void Enter(Dialog* dialog);
  static void Leave(const Dialog* dialog);

  // The visible panels (fades and blockers left out), back to front.
  static std::vector<Dialog*> VisiblePanels();
  // The visible panel drawn last, or nullptr.
  static Dialog* FrontMost();
  // A visible panel other than this dialog is drawn in front of it.
  static bool AnyInFrontOf(const Dialog& dialog);

 private:
  static std::vector<Dialog*>& All();
};

}  // namespace quill
