/*
 * Keeps the shop's offers in step with the profile and hands out hints, by timer or for a rewarded
 * video. While enabled it listens for processed purchases, ad removal and timer ticks, so an open
 * shop is refreshed through InitShop or UpdateFreeHint. Buying and restoring are passed on to
 * PurshaseManager, and the offers change when those events arrive.
 */
#include "dialogs/shop_dialog.hpp"

#include <string>
#include <vector>

#include "app/analytics/custom_analytics.hpp"
#include "app/audio/sound.hpp"
#include "app/localization/localization.hpp"
#include "app/profile/profile.hpp"
#include "app/timers/helper_manager.hpp"
#include "app/timers/my_utils.hpp"
#include "dialogs/dialog_directory.hpp"
#include "dialogs/message_box_dialog.hpp"
#include "differences/play_controller.hpp"
#include "monetisation/ads_manager.hpp"
#include "monetisation/purshase_manager.hpp"
#include "platform/engine/numbers.hpp"

namespace quill {
namespace {

void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

const char* ShopDialog::ToString(LootName name) {
  switch (name) {
    case LootName::remove_ads:
      return "remove_ads";
    case LootName::hint_pack_1:
      return "hint_pack_1";
    case LootName::hint_pack_2:
      return "hint_pack_2";
    case LootName::hint_pack_3:
      return "hint_pack_3";
    case LootName::hint_pack_4:
      return "hint_pack_4";
    case LootName::hint_pack_5:
      return "hint_pack_5";
  }
  return "";
}

void ShopDialog::Awake() {
  ModalDialog::Awake();
  ClaimInstance();
  DialogDirectory::Register(DialogKind::Shop, this);
  if (Localization::Instance())
    if (Text* caption = Caption.Get()) caption->text = Localization::Get(StringName::Shop);
}

void ShopDialog::OnDestroy() {
  DialogDirectory::Unregister(DialogKind::Shop, this);
  ReleaseInstance();
}

// Each subscription needs its match in OnDisable, with the same object and method, or the dialog
// would go on being called while disabled.
void ShopDialog::OnEnable() {
  Profile::RemoveAdsEvent().Add(this, &ShopDialog::InitShop);
  PurshaseManager::PurchaseProcessedEvent.Add(this, &ShopDialog::InitShop);
  HelperManager::TimerTickEvent().Add(this, &ShopDialog::UpdateFreeHint);
}

void ShopDialog::OnDisable() {
  Profile::RemoveAdsEvent().Remove(this, &ShopDialog::InitShop);
  PurshaseManager::PurchaseProcessedEvent.Remove(this, &ShopDialog::InitShop);
  HelperManager::TimerTickEvent().Remove(this, &ShopDialog::UpdateFreeHint);
}

void ShopDialog::Show() {
  ModalDialog::Show();
  InitShop();
  if (Profile::Instance()) Profile::Data().FirstOpenShop = true;
  SetShown(RestoreButton, false);
}

void ShopDialog::InitShop() {
  if (!Profile::Instance()) return;
  const bool removed = Profile::Data().RemoveAds;
  const bool bought = Profile::Data().BuyedHintsPack;
  // The conditions for pack1 and pack2 are exact opposites, so one of the two is on. With nothing
  // bought, removeAdsProduct and pack1 show; after a hint pack, removeAdsProduct and pack2; after
  // ad removal, pack2 and pack5.
  SetShown(removeAdsProduct, !removed);
  SetShown(pack1, !bought && !removed);
  SetShown(pack2, bought || removed);
  SetShown(pack5, removed);
  UpdateFreeHint();
}

void ShopDialog::UpdateFreeHint() {
  if (!Profile::Instance()) return;
  const int timer = Profile::Data().NextFreeHintTimer;
  SetShown(freeHintButton_, timer == 0);
  SetShown(freeHintTimer_, timer > 0);
  if (Text* text = freeHintTimerText_.Get()) text->text = MyUtils::TimeToString(float(timer));
  SetShown(freeHintNotification_, timer == 0);
}

// The clue number is that of the item being looked for: with 10 items and 7 remaining, 10 - 7 + 1
// = 4. Without a play controller the event reports time 0 and clue 1.
std::vector<std::string> ShopDialog::HintArguments() {
  const PlayController* play = PlayController::Instance();
  const float gameTime = play ? play->GameTime() : 0.0f;
  const int clue = play ? play->TotalItemCount() - play->RemainingCount() + 1 : 1;
  return {"level_time",  std::to_string(RoundToInt(gameTime)),
          "clue_number", std::to_string(clue),
          "source",      "hint_shop"};
}

void ShopDialog::OnFreeHint() {
  // The timer is checked here as well as in the button's visibility, so a call during the
  // countdown grants nothing.
  if (!Profile::Instance() || Profile::Data().NextFreeHintTimer > 0) return;
  Profile::ChangeResourceAmount(DifferenceResourceName::Hint, 1);
  Profile::Data().NextFreeHintTimer = FreeHintSeconds;
  UpdateFreeHint();
  CustomAnalytics::Log("free_hint_by_timer", HintArguments());
}

void ShopDialog::OnVideo() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads || !ads->IsRewardedVideoReady()) {
    MessageBoxDialog::ShowNoVideo(nullptr);
    return;
  }
  // The hint is granted inside the callback, not on the request. The lambda captures nothing and
  // uses static members only, so it does not need this dialog to exist still; the time and the
  // clue number are those at the moment it runs.
  ads->ShowRewardedVideo(AdsConfig::AdsPlacement::shop, [] {
    Profile::ChangeResourceAmount(DifferenceResourceName::Hint, HintsForVideo);
    CustomAnalytics::Log("hint_shop_ad", HintArguments());
  });
}

void ShopDialog::OnRemoveAds() {
  Sound::Play(SoundName::Click);
  if (Profile::Instance() && Profile::Data().RemoveAds) return;
  if (PurshaseManager* store = PurshaseManager::Instance()) store->BuyNonConsumable();
}

void ShopDialog::OnRestorePurcheses() {
  if (PurshaseManager* store = PurshaseManager::Instance()) store->RestorePurchases();
}

void ShopDialog::OnWin() {
  Hide();
}

}  // namespace quill
