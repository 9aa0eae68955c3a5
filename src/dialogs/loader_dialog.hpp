#pragma once

#include "app/input/ui_manager.hpp"
#include "dialogs/dialog.hpp"
#include "platform/engine/single_instance.hpp"

namespace quill {

// The busy indicator a UI input block may ask for. While it is up, no dialog takes the back
// key.
class LoaderDialog : public Dialog, public SingleInstance<LoaderDialog>, public LoadingIndicator {
 public:
  using SingleInstance<LoaderDialog>::Instance;
  void ShowIndicator() override { Show(); }
  void HideIndicator() override { Hide(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace quill
