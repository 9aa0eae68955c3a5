// Panels over the running play screen: the clock stands while one is in front of the pictures,
// and the back key reaches the one on top.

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

struct AdEnd {
  const char* label;
  bool displayFails;
};

class HogShopAdTest : public testing::TestWithParam<AdEnd> {};

// However the advertisement ends, the shop it was started from is still open: the countdown
// stands until the shop is closed.
TEST_P(HogShopAdTest, TheCountdownStandsUnderTheShopAfterItsAdvertisement) {
  HogRig rig(540, 960);
  GameDifferencesDialog* screen = rig.screen();
  ASSERT_TRUE(screen && screen->IsPlay());
  rig.network.rewardedReady = true;
  OpenShop(rig);
  const float before = screen->Timer();

  TapButton(rig, "ShopDialog", "VideoButton");
  ASSERT_EQ(rig.network.shown.size(), 1u);
  if (GetParam().displayFails) {
    rig.network.RewardedDisplayFailedEvent.Invoke(rig.network.shown.back(), "no fill");
  } else {
    rig.network.CloseRewarded(true);
  }
  rig.Seconds(10);
  EXPECT_TRUE(HogRig::Visible(DialogKind::Shop));
  EXPECT_FLOAT_EQ(screen->Timer(), before);
  EXPECT_TRUE(screen->IsPaused());

  ShopDialog::Instance()->OnResume();
  rig.Seconds(3);
  EXPECT_FALSE(HogRig::Visible(DialogKind::Shop));
  EXPECT_FALSE(screen->IsPaused());
  EXPECT_LT(screen->Timer(), before - 1.5f) << "time runs again once the shop is gone";
}

INSTANTIATE_TEST_SUITE_P(Ends, HogShopAdTest,
                         testing::Values(AdEnd{"Watched", false}, AdEnd{"DisplayFailed", true}),
                         [](const auto& info) { return std::string(info.param.label); });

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
