#pragma once

#include "dialogs/modal_dialog.hpp"
#include "platform/engine/single_instance.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {

// Asks the player to rate the game; rating opens the app's store page and asks no more.
class RateUsDialog : public ModalDialog, public SingleInstance<RateUsDialog> {
 public:
  Ref<Text> TitleText, MessageText, RateText;
  // Scene text only.
  Ref<Text> NoText;

  void OnRate();
  // The close and no buttons; the back key does the same.
  void OnResume();
  void CloseDialog() override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace quill
