#pragma once

#include "dialogs/dialog_animated.hpp"
#include "differences/loose_dialog_handle.hpp"
#include "platform/engine/single_instance.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {

// The time-up screen: watch a rewarded ad for extra time and play on where the level stopped,
// restart the level, or first be shown where the differences were ("Show me") and then restart. A
// restart from its button counts as a lost level for the interstitial pacing; the back key restarts
// without counting. The level hub closes it at once when the extra time has been granted.
class LooseDialog : public DialogAnimated,
                    public SingleInstance<LooseDialog>,
                    public LooseDialogHandle {
 public:
  enum class CloseActionName { ContinueGame = 0, ReplayGame = 1 };

  // The screen's sleep timeout while the dialog waits.
  static constexpr int IdleSleepSeconds = 180;

  Ref<Text> Title;
  Ref<Text> ButtonCaption;
  Ref<Text> RestartLevel;
  // May be absent.
  Ref<Text> ShowMeCaption;

  static LooseDialog* Instance() { return SingleInstance<LooseDialog>::Instance(); }

  void Show() override;
  // The extra-time button.
  void OnUse();
  // The restart button.
  void OnClose();
  // The quiet third button: closes the dialog, rings the differences still to find for a
  // few seconds, then restarts as the restart button does.
  void OnShowMe();
  void LoadHog();
  // The back key: a restart that counts no lost level.
  void CloseDialog() override;
  // Hides at once, without the close animation.
  void CloseNow() override;

  CloseActionName LastAction() const { return CloseActionName_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ClickHandler();
  void OnRestart();
  Sequence LoadHogNextFrame();

  CloseActionName CloseActionName_ = CloseActionName::ContinueGame;
  // The restart is on its way: a second press must not set the level up again.
  bool LoadPending_ = false;
  // "Show me" is under way: the restart follows when it ends.
  bool ShowingDifferences_ = false;
};

}  // namespace quill
