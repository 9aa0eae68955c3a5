// Panels over the running play screen: the back key reaches the one on top.

#include <gtest/gtest.h>

#include <string>

#include "dialogs/message_box_dialog.hpp"
#include "dialogs/shop_dialog.hpp"
#include "scenes/hog_rig.hpp"

namespace quill {
namespace {

using test::HogRig;

bool BoxShown() {
  const MessageBoxDialog* box = MessageBoxDialog::Instance();
  return box && box->IsVisible();
}

// Opens the shop from the play screen and lets its open animation end.
void OpenShop(HogRig& rig) {
  rig.screen()->OnShop();
  rig.Seconds(1);
  ASSERT_TRUE(HogRig::Visible(DialogKind::Shop));
}

void TapButton(HogRig& rig, const std::string& dialog, const std::string& button) {
  const auto at = HogRig::ButtonOf(dialog, button);
  ASSERT_TRUE(at) << dialog << "/" << button << "\n" << DialogsDump::Build().dump(1);
  rig.Tap(*at);
}

// The no-video notice over the shop: the first back closes the notice and leaves the shop, the
// second closes the shop, and only then does the countdown run.
TEST(HogPanelsTest, BackClosesThePanelInFrontOnly) {
  HogRig rig(540, 960);
  GameDifferencesDialog* screen = rig.screen();
  ASSERT_TRUE(screen && screen->IsPlay());
  rig.network.rewardedReady = false;
  OpenShop(rig);
  TapButton(rig, "ShopDialog", "VideoButton");
  rig.Seconds(1);
  ASSERT_TRUE(BoxShown());
  const float before = screen->Timer();

  rig.BackKey();
  rig.Seconds(1);
  EXPECT_FALSE(BoxShown());
  EXPECT_TRUE(HogRig::Visible(DialogKind::Shop));
  EXPECT_FALSE(HogRig::Visible(DialogKind::Exit));
  EXPECT_FLOAT_EQ(screen->Timer(), before);

  rig.BackKey();
  rig.Seconds(1);
  EXPECT_FALSE(HogRig::Visible(DialogKind::Shop));
  EXPECT_FALSE(HogRig::Visible(DialogKind::Exit)) << "one press, one panel";
  rig.Seconds(2);
  EXPECT_LT(screen->Timer(), before - 1.5f);
}

}  // namespace
}  // namespace quill
