#pragma once

#include "dialogs/dialog.hpp"
#include "platform/engine/single_instance.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {

// A blocker over the screen that removes itself Globals::MissBlockBan seconds after it is
// shown. It never reacts to the back key.
class BlockDialog : public Dialog, public SingleInstance<BlockDialog> {
 public:
  // Its text comes from the scene data.
  Ref<Text> Caption;

  void Show() override;
  void SetCaption() {}
  float TimeLeft() const { return Timer_; }
  bool IsPanel() const override { return false; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  float Timer_ = 0;
};

}  // namespace quill
