/*
 * While NeedUpdatePrice is set, looks up the configured product every frame and copies its store
 * price to the label, with a placeholder until there is one. A click on remove-ads goes through
 * the shop dialog; other products go straight to the purchase manager by platform ID, and nothing
 * happens if the product or manager is missing.
 */
#include "dialogs/shop_button.hpp"

#include "app/config/data_base.hpp"
#include "controls/button.hpp"
#include "monetisation/purshase_manager.hpp"

namespace quill {

void ShopButton::Awake() {
  if (auto* button = GetComponent<controls::Button>())
    button->clickedEvent.Add(this, &ShopButton::OnBuy);
}

void ShopButton::Update() {
  if (!NeedUpdatePrice) return;
  const ProductConfig* product =
      DataBase::MetagameConfig().GetProductConfig(ShopDialog::ToString(ProductID));
  Text* label = PriceText.Get();
  // A product the configuration does not have will not come later (the lookup said so once).
  if (!product) NeedUpdatePrice = false;
  // A known product with an empty price leaves the flag set, so the lookup repeats next frame.
  if (!product || product->LocalizedPrice.empty()) {
    if (label) label->text = NoPrice;
    return;
  }
  if (label) label->text = product->LocalizedPrice;
  NeedUpdatePrice = false;
}

void ShopButton::OnBuy() {
  if (ProductID == ShopDialog::LootName::remove_ads) {
    if (ShopDialog* shop = ShopDialog::Instance()) shop->OnRemoveAds();
    return;
  }
  const ProductConfig* product =
      DataBase::MetagameConfig().GetProductConfig(ShopDialog::ToString(ProductID));
  PurshaseManager* store = PurshaseManager::Instance();
  if (product && store) store->BuyProductID(product->GetPlatformID());
}

}  // namespace quill
