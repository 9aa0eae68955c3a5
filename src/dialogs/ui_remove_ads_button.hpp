#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {

// On a remove-ads button outside the shop (the pause panel, the play screen): shows the price
// and turns the button off once ads are removed.
class UIRemoveAdsButton : public Component {
 public:
  Ref<Text> PriceRemove;
  // Scene data: no price, and the button only while interstitials are on.
  bool HideOnBeggin = false;
  Ref<Button> RemoveButton;
  // Refreshing every frame until ads are removed.
  bool NeedUpdate = true;
  bool NeedUpdatePrice = true;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Refresh();
};

}  // namespace quill
