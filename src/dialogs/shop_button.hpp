#pragma once

#include "dialogs/shop_dialog.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {

// On a paid offer's buy button (beside the kit's Button): shows the store price once there is
// one and starts the purchase when clicked.
class ShopButton : public Component {
 public:
  static constexpr const char* NoPrice = "N/A";

  Ref<Text> PriceText;
  ShopDialog::LootName ProductID = ShopDialog::LootName::hint_pack_1;
  // Until a real price has been shown.
  bool NeedUpdatePrice = true;

  void OnBuy();

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace quill
