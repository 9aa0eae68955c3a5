#pragma once

#include "app/config/globals.hpp"
#include "dialogs/modal_dialog.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/single_instance.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {

// The hint shop: remove-ads and hint packs for money, three hints for a rewarded video and one
// free hint a day on a countdown. Which paid offers show depends on what the player has bought.
// It follows purchases and the countdown only while it is open.
class ShopDialog : public ModalDialog, public SingleInstance<ShopDialog> {
 public:
  // The products the shop's buttons sell; a value's name is its product's configured ID.
  enum class LootName {
    remove_ads = 0,
    hint_pack_1 = 1,
    hint_pack_2 = 2,
    hint_pack_3 = 3,
    hint_pack_4 = 4,
    hint_pack_5 = 5
  };
  static const char* ToString(LootName name);

  static constexpr int FreeHintSeconds = Globals::FreeHintSeconds;
  static constexpr int HintsForVideo = 3;

  Ref<Text> Caption;
  // Optional; hidden on every show.
  Ref<SceneObject> RestoreButton;
  // The offer groups: remove-ads, and the hint packs of a new player, of a buyer, of a player
  // without ads.
  Ref<SceneObject> removeAdsProduct, pack1, pack2, pack5;
  // Scene data: the free-hint button, its countdown and the countdown's text, and the badge that
  // marks a free hint as waiting.
  Ref<SceneObject> freeHintButton_, freeHintTimer_;
  Ref<Text> freeHintTimerText_;
  Ref<SceneObject> freeHintNotification_;

  void Show() override;
  void OnRemoveAds();
  void OnVideo();
  void OnFreeHint();
  void OnRestorePurcheses();
  // The offers by what was bought, then the free hint.
  void InitShop();
  void OnWin();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void UpdateFreeHint();
  // "level_time", "clue_number" and "source" of the running level, for the hint events.
  static std::vector<std::string> HintArguments();
};

}  // namespace quill
