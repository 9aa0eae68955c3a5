#include "dialogs/loose_dialog.hpp"

#include "app/analytics/custom_analytics.hpp"
#include "app/audio/sound.hpp"
#include "app/config/data_base.hpp"
#include "app/level/game_options.hpp"
#include "app/localization/localization.hpp"
#include "app/profile/profile.hpp"
#include "dialogs/dialog_directory.hpp"
#include "dialogs/message_box_dialog.hpp"
#include "differences/location_api.hpp"
#include "differences/play_controller.hpp"
#include "flow/cleanup_loader.hpp"
#include "flow/scene_name.hpp"
#include "monetisation/ads_manager.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/numbers.hpp"

namespace quill {

namespace {

void SetText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->text = text;
}

}  // namespace

void LooseDialog::Awake() {
  DialogAnimated::Awake();
  SingleInstance<LooseDialog>::ClaimInstance();
  SingleInstance<LooseDialogHandle>::ClaimInstance();
  DialogDirectory::Register(DialogKind::Loose, this);
  Dialog::Hide();
}

void LooseDialog::OnDestroy() {
  DialogDirectory::Unregister(DialogKind::Loose, this);
  SingleInstance<LooseDialogHandle>::ReleaseInstance();
  SingleInstance<LooseDialog>::ReleaseInstance();
}

void LooseDialog::Show() {
  DialogAnimated::Show();
  SetText(Title, Localization::Get(StringName::TimeIsUp));
  // Whole seconds, cut rather than rounded: 45.9 offers 45.
  const int seconds = static_cast<int>(DataBase::MetagameConfig().AddExtraTime);
  SetText(ButtonCaption, Format(Localization::Get(StringName::AddExtraTime), seconds));
  SetText(RestartLevel, Localization::Get(StringName::RestartLevel));
  SetText(ShowMeCaption, Localization::Get(StringName::ShowMe));
  Device::SetSleepTimeout(IdleSleepSeconds);
}

void LooseDialog::OnUse() {
  Sound::Play(SoundName::Click);
  const AdsManager* ads = AdsManager::Instance();
  if (!ads || !ads->IsRewardedVideoReady()) {
    MessageBoxDialog::ShowNoVideo(nullptr);
    return;
  }
  CustomAnalytics::Log("time_is_up", "result", "get_extra_time");
  CloseActionName_ = CloseActionName::ContinueGame;
  ClickHandler();
}

void LooseDialog::OnClose() {
  Sound::Play(SoundName::Click);
  CloseActionName_ = CloseActionName::ReplayGame;
  ClickHandler();
}

void LooseDialog::OnShowMe() {
  if (LoadPending_ || ShowingDifferences_) return;
  Sound::Play(SoundName::Click);
  PlayController* screen = PlayController::Instance();
  if (!screen) {
    Log::Warning("LooseDialog: no play screen to show the differences on; restarting");
    CloseActionName_ = CloseActionName::ReplayGame;
    ClickHandler();
    return;
  }
  ShowingDifferences_ = true;
  CloseNow();
  // Looked up again when the time is over: the dialog may be gone with its scene by then.
  screen->RevealRemaining(PlayController::RevealSeconds, [] {
    if (LooseDialog* dialog = LooseDialog::Instance()) {
      dialog->CloseActionName_ = CloseActionName::ReplayGame;
      dialog->ClickHandler();
    }
  });
}

void LooseDialog::ClickHandler() {
  AdsManager* ads = AdsManager::Instance();
  switch (CloseActionName_) {
    case CloseActionName::ReplayGame:
      if (LoadPending_) return;
      if (ads) {
        GameOptions::NeedShowAds = ads->NeedShowAdsAfterRestart();
      } else {
        Log::Warning("LooseDialog: no AdsManager, the lost level is not counted");
      }
      OnRestart();
      break;
    case CloseActionName::ContinueGame:
      // The hub is looked up when the reward arrives, not now: the ads manager that holds the
      // callback outlives every level.
      if (ads) {
        ads->ShowRewardedVideo(AdsConfig::AdsPlacement::get_extra_time, [] {
          if (LocationAPI* hub = LocationAPI::Instance()) hub->AddExtraTimeAndContinueGame();
        });
      }
      break;
  }
}

void LooseDialog::OnRestart() {
  if (LoadPending_) return;
  CustomAnalytics::Log("time_is_up", "result", "restart");
  Sound::Play(SoundName::Click);
  GameOptions::RestartLevel();
  LoadHog();
}

void LooseDialog::LoadHog() {
  LoadPending_ = true;
  Profile::Save(false);
  // After "Show me" the dialog is hidden and runs no sequences of its own; the restart then
  // comes from the play screen's sequence, already frames away from the button press.
  if (!gameObject().activeInHierarchy()) {
    CleanupLoader::LoadScene(SceneName::Hog, true);
    return;
  }
  StartSequence(LoadHogNextFrame());
}

Sequence LooseDialog::LoadHogNextFrame() {
  co_await NextFrame();
  CleanupLoader::LoadScene(SceneName::Hog, true);
}

void LooseDialog::CloseDialog() {
  OnRestart();
}

void LooseDialog::CloseNow() {
  // An open still under way would keep its input block past the hide.
  FinishPlayUnderWay(Anim.Get());
  Dialog::CloseNow();
}

}  // namespace quill
