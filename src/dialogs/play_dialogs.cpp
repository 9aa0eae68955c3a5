#include "dialogs/play_dialogs.hpp"

#include "dialogs/dialog_panels.hpp"
#include "dialogs/menu_panels.hpp"
#include "dialogs/result_panels.hpp"

namespace quill {

void AddPlayDialogs(SceneObject* canvas) {
  // The result and time-up panels.
  ResultPanels::Build(canvas);

  // The menus the play screen's buttons open.
  MenuPanels::BuildMenus(canvas);

  DialogPanels::BuildMessageBox(canvas);
  DialogPanels::BuildBlockDialog(canvas);
  DialogPanels::BuildLoaderDialog(canvas);
  DialogPanels::BuildBlackDialog(canvas);
}

}  // namespace quill
