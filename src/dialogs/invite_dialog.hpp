#pragma once

#include "controls/remaining_stars.hpp"
#include "dialogs/modal_dialog.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/single_instance.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {

// Asks the player to share the game. A share that keeps the player away for more than six
// seconds counts as an invitation and lights one more star; enough invitations give free hints,
// once per profile.
class InviteDialog : public ModalDialog, public SingleInstance<InviteDialog> {
 public:
  // A share shorter than this was most likely cancelled.
  static constexpr float MinShareSeconds = 6;

  Ref<Text> inviteText;
  // The star row. It sits inside the panel and starts before the dialog (the engine starts
  // components in the order they were made), so it has cleared itself by the time the dialog
  // lights its stars on its first frame.
  Ref<RemainingStars> invitedCounter;
  // Real time since start when the last share began.
  float timeStartShare = 0;
  // A share began and the app has not come back from it yet.
  bool inviteStarted = false;

  void OnInvite();
  // The close button; the back key does the same.
  void OnResume();
  void CloseDialog() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnInvited();
};

}  // namespace quill
