/*
 * Connects the pause panel's switches and buttons to the profile, the store, sharing, the menu
 * links and the record panel. Awake publishes the dialog and fills its captions; each Show then
 * copies the profile's settings into the switches, and a switch handler writes its own value back.
 * The profile is the state both directions share, so the panel keeps no copy of a setting. Opening
 * and closing are left to ModalDialog.
 */
#include "dialogs/pause_dialog.hpp"

#include "app/audio/sound.hpp"
#include "app/localization/localization.hpp"
#include "app/profile/profile.hpp"
#include "dialogs/dialog_directory.hpp"
#include "dialogs/menu_links.hpp"
#include "dialogs/record_dialog.hpp"
#include "monetisation/purshase_manager.hpp"
#include "platform/engine/device.hpp"
#include "services/native_share_manager.hpp"

namespace quill {
namespace {

// A label that is not set is skipped, so a panel can be built without some of its captions.
void SetText(const Ref<Text>& label, StringName name) {
  if (Text* t = label.Get()) t->text = Localization::Get(name);
}

}  // namespace

void PauseDialog::Awake() {
  ModalDialog::Awake();
  ClaimInstance();
  DialogDirectory::Register(DialogKind::Pause, this);
  // Without a localization instance the captions keep the text they were built with; the version
  // below needs no translation, so it is set either way.
  if (Localization::Instance()) {
    SetText(Caption, StringName::Pause);
    SetText(SoundCaption, StringName::Sounds);
    SetText(MusicCaption, StringName::Music);
    SetText(HapticsCaption, StringName::Haptics);
    SetText(RelaxedCaption, StringName::RelaxedMode);
    SetText(PrivacyPolicy, StringName::PrivacyPolicy);
  }
  if (Text* version = VersionApp.Get()) version->text = Device::version();
}

// Undoes Awake's two registrations in reverse order.
void PauseDialog::OnDestroy() {
  DialogDirectory::Unregister(DialogKind::Pause, this);
  ReleaseInstance();
}

void PauseDialog::Show() {
  ModalDialog::Show();
  // Read again at each show, so a setting changed elsewhere since the last one is displayed
  // correctly.
  if (Profile::Instance()) {
    if (controls::Switch* s = SoundToggle.Get()) s->SetValue(Profile::Sound());
    if (controls::Switch* s = MusicToggle.Get()) s->SetValue(Profile::Music());
    if (controls::Switch* s = HapticsToggle.Get()) s->SetValue(Profile::Haptics());
    if (controls::Switch* s = RelaxedToggle.Get()) s->SetValue(Profile::Relaxed());
  }
  if (SceneObject* restore = RestoreButton.Get()) restore->SetActive(false);
}

void PauseDialog::OnSound(bool) {
  Sound::Play(SoundName::Click);
  // Stored after the click is requested, so that click is played while the profile still holds the
  // previous sound setting.
  if (controls::Switch* s = SoundToggle.Get(); s && Profile::Instance()) Profile::Sound(s->Value());
}

void PauseDialog::OnMusic(bool) {
  if (controls::Switch* s = MusicToggle.Get(); s && Profile::Instance()) Profile::Music(s->Value());
  Sound::Play(SoundName::Click);
}

void PauseDialog::OnHaptics(bool) {
  if (controls::Switch* s = HapticsToggle.Get(); s && Profile::Instance())
    Profile::Haptics(s->Value());
  // Comes after the write, so the profile already holds the new haptics choice when this runs.
  Sound::PlayFoundVibro();
}

void PauseDialog::OnRelaxed(bool) {
  Sound::Play(SoundName::Click);
  // The level under way follows at once (the play screen listens to the profile).
  if (controls::Switch* s = RelaxedToggle.Get(); s && Profile::Instance())
    Profile::Relaxed(s->Value());
}

void PauseDialog::OnPrivacyPolicy() {
  Sound::Play(SoundName::Click);
  MenuLinks::Open(
      MenuLinks::Current().PrivacyPolicyAddress(Localization::Get(StringName::PrivacyPolicyLink)),
      "privacy policy");
}

void PauseDialog::OnRemoveAds() {
  Sound::Play(SoundName::Click);
  // Once ads are removed the tap still clicks, but no second purchase is started.
  if (Profile::Instance() && Profile::Data().RemoveAds) return;
  if (PurshaseManager* store = PurshaseManager::Instance()) store->BuyNonConsumable();
}

void PauseDialog::OnRestorePurcheses() {
  if (PurshaseManager* store = PurshaseManager::Instance()) store->RestorePurchases();
}

void PauseDialog::OnShare() {
  NativeShareManager* share = NativeShareManager::Instance();
  // The texts are looked up at each tap, so they follow the current language.
  if (share) {
    share->Subject = Localization::Get(StringName::FriendHelpSubject);
    share->ShareMessage = Localization::Get(StringName::FriendHelpMessage);
  }
  NativeShareManager::ShareMessageOnly();
}

void PauseDialog::OnFacebook() {
  MenuLinks::Open(MenuLinks::Current().SocialPage, "social page");
}

void PauseDialog::OnGame1() {
  MenuLinks::Open(MenuLinks::Current().Game1, "first cross-promotion link");
}

void PauseDialog::OnGame2() {
  MenuLinks::Open(MenuLinks::Current().Game2, "second cross-promotion link");
}

void PauseDialog::OnGame3() {
  MenuLinks::Open(MenuLinks::Current().Game3, "third cross-promotion link");
}

// Closes through Hide directly rather than through OnResume.
void PauseDialog::OnWin() {
  Hide();
}

void PauseDialog::OnRecord() {
  Sound::Play(SoundName::Click);
  // The pause panel is not hidden first, so it is still there when the record closes.
  if (RecordDialog* record = RecordDialog::Instance()) record->Show();
}

}  // namespace quill
