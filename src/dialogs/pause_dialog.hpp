#pragma once

#include "controls/switch.hpp"
#include "dialogs/modal_dialog.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/single_instance.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {

// The pause panel, which is also the settings and links panel: sound, music, vibration and
// relaxed-play switches bound to the profile, the version, the privacy policy, remove-ads,
// restore, share, the social page and three cross-promotion links.
class PauseDialog : public ModalDialog, public SingleInstance<PauseDialog> {
 public:
  Ref<controls::Switch> SoundToggle, MusicToggle, HapticsToggle;
  Ref<Text> Caption, SoundCaption, MusicCaption, HapticsCaption, PrivacyPolicy;
  // Levels without the countdown; may be absent.
  Ref<controls::Switch> RelaxedToggle;
  Ref<Text> RelaxedCaption;
  Ref<Text> VersionApp;
  // Managed by a UIRemoveAdsButton on the button, not by the dialog.
  Ref<Text> PriceRemove;
  Ref<SceneObject> RemoveAdsButton;
  // Optional; hidden on every show.
  Ref<SceneObject> RestoreButton;

  void Show() override;
  // The switches' own values are read; the argument is what the switch reported.
  void OnSound(bool value);
  void OnMusic(bool value);
  void OnHaptics(bool value);
  void OnRelaxed(bool value);
  void OnPrivacyPolicy();
  void OnRemoveAds();
  void OnRestorePurcheses();
  void OnShare();
  void OnFacebook();
  void OnGame1();
  void OnGame2();
  void OnGame3();
  void OnWin();
  // Opens the player's record over the panel.
  void OnRecord();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace quill
