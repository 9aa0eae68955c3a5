/*
 * Polls the profile each frame until ads are removed, then hides the price and makes the button
 * non-interactable. Until the profile exists a refresh does nothing and the next frame tries
 * again.
 */
#include "dialogs/ui_remove_ads_button.hpp"

#include "app/config/data_base.hpp"
#include "app/profile/profile.hpp"

namespace quill {

void UIRemoveAdsButton::Awake() {
  RemoveButton.Reset(GetComponent<Button>());
  Refresh();
}

void UIRemoveAdsButton::Update() {
  if (NeedUpdate) Refresh();
}

void UIRemoveAdsButton::Refresh() {
  if (!Profile::Instance()) return;
  Text* price = PriceRemove.Get();
  Button* button = RemoveButton.Get();
  if (Profile::Data().RemoveAds) {
    NeedUpdate = false;
    if (price) price->gameObject().SetActive(false);
    if (button) button->interactable = false;
  }
  if (HideOnBeggin) {
    if (price) price->gameObject().SetActive(false);
    if (button) button->gameObject().SetActive(Profile::IsInterstitialEnabled());
  }
  if (NeedUpdatePrice) {
    const ProductConfig* product = DataBase::MetagameConfig().GetProductConfig("remove_ads");
    // A missing product or price blanks the label and is retried on the next refresh; a real price
    // is written once.
    if (!product || product->LocalizedPrice.empty()) {
      if (price) price->text.clear();
    } else {
      if (price) price->text = product->LocalizedPrice;
      NeedUpdatePrice = false;
    }
  }
}

}  // namespace quill
