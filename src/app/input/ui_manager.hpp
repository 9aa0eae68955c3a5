#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/single_instance.hpp"

namespace quill {

// The loading indicator a block may ask for; the dialog that draws it registers itself here.
class LoadingIndicator {
 public:
  virtual ~LoadingIndicator() = default;
  virtual void ShowIndicator() = 0;
  virtual void HideIndicator() = 0;

  static LoadingIndicator* Instance() { return Instance_; }
  static void SetInstance(LoadingIndicator* indicator) { Instance_ = indicator; }

 private:
  static inline LoadingIndicator* Instance_ = nullptr;
};

// Silences the controls of one canvas while something animates over them. Blocks nest: every
// Block is matched by one Unblock, and the canvas's touch receiver is off while any is open.
class UIManager : public Component, public SingleInstance<UIManager> {
 public:
  // The canvas's touch receiver, switched off while blocked. Assigned by the scene.
  Ref<Component> Raycaster;

  void Block(bool showLoader);
  // An Unblock without its Block is a pairing bug: it is reported and the counter stays at 0.
  void Unblock();
  bool Blocked() const { return BlockCounter_ > 0; }
  int BlockCount() const { return BlockCounter_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetReceiverEnabled(bool enabled);

  int BlockCounter_ = 0;
  bool ShowLoader_ = false;
};

}  // namespace quill
