/*
 * Opens the whole shop dialog in a test rig and checks which offers it shows, when a free hint is
 * given, what a rewarded video pays and what a purchase changes. A test prepares the profile or a
 * fake service first, opens the shop, then presses a button by its scene path or raises an event
 * by hand. Results are read back from widget visibility, profile fields and recorded analytics
 * events. The profile, the purchase event and the store controller pointers are static state
 * shared by the tests, so StoreRig clears the pointers when it goes.
 */
#include "dialogs/shop_dialog.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/timers/helper_manager.hpp"
#include "dialogs/menus_rig.hpp"
#include "dialogs/shop_button.hpp"
#include "differences/play_controller.hpp"
#include "monetisation/ads_manager.hpp"
#include "monetisation/purshase_manager.hpp"
#include "platform/outside/ads_service.hpp"
#include "platform/outside/store_service_sandbox.hpp"
#include "support/fake_ads.hpp"

namespace quill {
namespace {

using test::MenusRig;

std::string Param(const AnalyticsSink::Params& params, const std::string& name) {
  for (const auto& [k, v] : params)
    if (k == name) return v;
  return "<none>";
}

// The first two flags are written to the profile before the shop opens; the last four are the
// visibility expected of each offer afterwards.
struct OfferCase {
  const char* label;
  bool removeAds, boughtPack;
  bool removeAdsOffer, pack1, pack2, pack5;
};

class ShopOffersTest : public testing::TestWithParam<OfferCase> {};

TEST_P(ShopOffersTest, ShowsTheOffersOfWhatWasBought) {
  const OfferCase& c = GetParam();
  MenusRig rig;
  Profile::Data().RemoveAds = c.removeAds;
  Profile::Data().BuyedHintsPack = c.boughtPack;
  // The profile has to be filled in before this call, because the offers are read straight after
  // it with no refresh event in between.
  rig.Open(*rig.shop);
  EXPECT_EQ(MenusRig::Shown(rig.shop->removeAdsProduct), c.removeAdsOffer);
  EXPECT_EQ(MenusRig::Shown(rig.shop->pack1), c.pack1);
  EXPECT_EQ(MenusRig::Shown(rig.shop->pack2), c.pack2);
  EXPECT_EQ(MenusRig::Shown(rig.shop->pack5), c.pack5);
  EXPECT_TRUE(Profile::Data().FirstOpenShop);
  EXPECT_FALSE(MenusRig::Shown(rig.shop->RestoreButton));
}

INSTANTIATE_TEST_SUITE_P(
    PurchaseStates, ShopOffersTest,
    testing::Values(OfferCase{"Fresh", false, false, true, true, false, false},
                    OfferCase{"HintPackBought", false, true, true, false, true, false},
                    OfferCase{"AdsRemoved", true, false, false, false, true, true},
                    OfferCase{"AdsRemovedAndPackBought", true, true, false, false, true, true}),
    [](const auto& info) { return std::string(info.param.label); });

// The dialog must react to the event while open and ignore it once closed; the second half would
// pass by accident if the data were left unchanged.
TEST(ShopDialogTest, FollowsRemovedAdsOnlyWhileOpen) {
  MenusRig rig;
  rig.Open(*rig.shop);
  Profile::RemoveAds();
  EXPECT_FALSE(MenusRig::Shown(rig.shop->removeAdsProduct));
  EXPECT_TRUE(MenusRig::Shown(rig.shop->pack5));

  // OnResume closes the shop here, and Settle lets the closing finish before the event is raised
  // again.
  rig.shop->OnResume();
  rig.Settle(*rig.shop);
  // With both flags false a refresh would hide pack5, as in the "Fresh" case. The pack staying
  // visible therefore proves that the closed shop did not handle the event.
  Profile::Data().RemoveAds = false;
  Profile::RemoveAdsEvent().Invoke();
  EXPECT_TRUE(MenusRig::Shown(rig.shop->pack5)) << "a closed shop is not refreshed";
}

TEST(ShopDialogTest, FollowsProcessedPurchasesOnlyWhileOpen) {
  MenusRig rig;
  rig.Open(*rig.shop);
  ASSERT_TRUE(MenusRig::Shown(rig.shop->pack1));
  // The flag is set by hand and the event raised directly, so this checks the refresh alone,
  // without a store or a purchase.
  Profile::Data().BuyedHintsPack = true;
  PurshaseManager::PurchaseProcessedEvent.Invoke();
  EXPECT_FALSE(MenusRig::Shown(rig.shop->pack1));
  EXPECT_TRUE(MenusRig::Shown(rig.shop->pack2));

  rig.shop->OnResume();
  rig.Settle(*rig.shop);
  // A refresh with this flag cleared would bring pack1 back and hide pack2, so pack2 still showing
  // means nothing was redrawn.
  Profile::Data().BuyedHintsPack = false;
  PurshaseManager::PurchaseProcessedEvent.Invoke();
  EXPECT_TRUE(MenusRig::Shown(rig.shop->pack2)) << "a closed shop is not refreshed";
}

struct FreeHintCase {
  const char* label;
  int timer;
  bool given;
};

class ShopFreeHintTest : public testing::TestWithParam<FreeHintCase> {};

TEST_P(ShopFreeHintTest, AvailableExactlyWhenTheTimerIsZeroAndGivenOnce) {
  const FreeHintCase& c = GetParam();
  MenusRig rig;
  Profile::Data().NextFreeHintTimer = c.timer;
  rig.Open(*rig.shop);
  EXPECT_EQ(MenusRig::Shown(rig.shop->freeHintButton_), c.timer == 0);
  EXPECT_EQ(MenusRig::Shown(rig.shop->freeHintNotification_), c.timer == 0);
  EXPECT_EQ(MenusRig::Shown(rig.shop->freeHintTimer_), c.timer > 0);
  const int before = Profile::Data().FreeHint;
  // Called twice on purpose: the first call on a zero timer restarts it at FreeHintSeconds, so the
  // second must give nothing. With a running timer both calls are refused.
  rig.shop->OnFreeHint();
  rig.shop->OnFreeHint();
  EXPECT_EQ(Profile::Data().FreeHint, before + (c.given ? 1 : 0));
  EXPECT_EQ(Profile::Data().NextFreeHintTimer, c.given ? ShopDialog::FreeHintSeconds : c.timer);
  EXPECT_EQ(rig.Events("free_hint_by_timer").size(), c.given ? 1u : 0u);
  // Whatever the case, the timer is above zero by now: restarted after a hint, or still 1 or 86400
  // after a refusal. The countdown is therefore expected in all three.
  EXPECT_FALSE(MenusRig::Shown(rig.shop->freeHintButton_));
  EXPECT_FALSE(MenusRig::Shown(rig.shop->freeHintNotification_));
  EXPECT_TRUE(MenusRig::Shown(rig.shop->freeHintTimer_));
}

INSTANTIATE_TEST_SUITE_P(Timers, ShopFreeHintTest,
                         testing::Values(FreeHintCase{"Ready", 0, true},
                                         FreeHintCase{"OneSecondLeft", 1, false},
                                         FreeHintCase{"AFullDayLeft", 86400, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ShopDialogTest, CountdownFollowsTheTickAndTurnsIntoTheButtonAtZero) {
  MenusRig rig;
  // 3661 seconds is 3600 + 60 + 1, which puts a one in each field and shows up any mix-up of
  // hours, minutes and seconds or a lost leading zero.
  Profile::Data().NextFreeHintTimer = 3661;
  rig.Open(*rig.shop);
  EXPECT_EQ(rig.shop->freeHintTimerText_->text, "01:01:01");
  // Changing the number alone redraws nothing that is checked here; the tick raised next is what
  // makes the open shop read it again.
  Profile::Data().NextFreeHintTimer = 0;
  HelperManager::TimerTickEvent().Invoke();
  EXPECT_TRUE(MenusRig::Shown(rig.shop->freeHintButton_));
  EXPECT_TRUE(MenusRig::Shown(rig.shop->freeHintNotification_));
  EXPECT_FALSE(MenusRig::Shown(rig.shop->freeHintTimer_));
}

class HalfPlayed : public PlayController {
 public:
  HalfPlayed() { ClaimInstance(); }
  ~HalfPlayed() override { ReleaseInstance(); }
  void AddTime(float) override {}
  void ContinueGame() override {}
  float GameTime() const override { return 12.5f; }
};

TEST(ShopDialogTest, FreeHintReportsTheLevelTimeRoundedHalfToEven) {
  MenusRig rig;
  HalfPlayed play;
  rig.Open(*rig.shop);
  rig.Press(*rig.shop, "Holder/Panel/FreeOffers/FreeHint/FreeHintButton");
  const auto events = rig.Events("free_hint_by_timer");
  ASSERT_EQ(events.size(), 1u);
  // Half to even takes 12.5 to 12; rounding halves up would report 13.
  EXPECT_EQ(Param(events[0], "level_time"), "12");
  EXPECT_EQ(Param(events[0], "source"), "hint_shop");
}

struct VideoCase {
  const char* label;
  bool ready;
  bool watchedToTheEnd;
  int hints;
  bool noVideoNotice;
};

class ShopVideoTest : public testing::TestWithParam<VideoCase> {};

TEST_P(ShopVideoTest, HintsOnlyForAVideoWatchedToItsReward) {
  const VideoCase& c = GetParam();
  // Declared before the rig so that it is destroyed after it, since the ads manager keeps a
  // pointer to it.
  FakeAds network;
  network.rewardedReady = c.ready;
  MenusRig rig;
  auto* ads = SceneObject::Create("Ads")->AddComponent<AdsManager>();
  ads->service = &network;
  ads->InitializeRewardedAds();
  rig.Open(*rig.shop);
  const int before = Profile::Data().FreeHint;
  rig.Press(*rig.shop, "Holder/Panel/FreeOffers/VideoHints/VideoButton");
  EXPECT_EQ(network.rewardedShows, c.ready ? 1 : 0);
  // The reward is raised before the video is hidden. The hidden event follows in every case, so
  // closing a video, or having none to show, must not pay by itself.
  if (c.watchedToTheEnd) network.RewardReceivedEvent.Invoke(AdsConfig::rewardedAdUnitId());
  network.RewardedHiddenEvent.Invoke(AdsConfig::rewardedAdUnitId());
  rig.Frames(2);
  EXPECT_EQ(Profile::Data().FreeHint, before + c.hints);
  EXPECT_EQ(rig.Events("hint_shop_ad").size(), c.hints > 0 ? 1u : 0u);
  // The message box is expected only when no video was ready, not when the player closed one
  // early.
  EXPECT_EQ(rig.box->IsVisible(), c.noVideoNotice);
}

INSTANTIATE_TEST_SUITE_P(Videos, ShopVideoTest,
                         testing::Values(VideoCase{"WatchedToTheReward", true, true, 3, false},
                                         VideoCase{"ClosedEarly", true, false, 0, false},
                                         VideoCase{"NoneReady", false, false, 0, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// The shop on the sandbox store with its confirmation sheet.
struct StoreRig {
  explicit StoreRig(StoreMode mode) : store(mode) {
    manager = SceneObject::Create("Purchases")->AddComponent<PurshaseManager>();
    // The service must be in place before InitializePurchasing; the frames that follow give the
    // store time to answer.
    manager->service = &store;
    manager->InitializePurchasing();
    rig.Frames(40);
  }
  ~StoreRig() {
    // These statics outlive the rig, so they are reset to keep the next test from seeing this
    // one's store.
    PurshaseManager::m_StoreController = nullptr;
    PurshaseManager::m_StoreExtensionProvider = nullptr;
  }
  // What a failed purchase must not touch: the hints, both purchase flags and the visibility of
  // the four offers.
  struct Snapshot {
    int hints;
    bool removeAds, boughtPack;
    bool offers[4];
    bool operator==(const Snapshot& o) const {
      return hints == o.hints && removeAds == o.removeAds && boughtPack == o.boughtPack &&
             std::equal(offers, offers + 4, o.offers);
    }
  };
  Snapshot Take() const {
    const ProfileData& d = Profile::Data();
    ShopDialog* s = rig.shop;
    return {d.FreeHint,
            d.RemoveAds,
            d.BuyedHintsPack,
            {MenusRig::Shown(s->removeAdsProduct), MenusRig::Shown(s->pack1),
             MenusRig::Shown(s->pack2), MenusRig::Shown(s->pack5)}};
  }

  // Members are destroyed in reverse order, so the store declared here outlives the rig declared
  // after it.
  SandboxStore store;
  MenusRig rig;
  PurshaseManager* manager = nullptr;
};

struct FailCase {
  const char* label;
  StoreMode mode;
  const char* button;
  bool sheet;  // the sheet comes up and is cancelled
};

class ShopFailedPurchaseTest : public testing::TestWithParam<FailCase> {};

TEST_P(ShopFailedPurchaseTest, LeavesEverythingAsItWas) {
  const FailCase& c = GetParam();
  StoreRig s(c.mode);
  s.rig.Open(*s.rig.shop);
  const StoreRig::Snapshot before = s.Take();
  MenusRig::Press(*s.rig.shop, c.button);
  // An empty product name means that no sheet is up. With the store unavailable the purchase must
  // end before one appears.
  EXPECT_EQ(!s.store.SheetProduct().empty(), c.sheet);
  // Also called when no sheet came up, where it must change nothing either.
  s.store.CancelSheet();
  s.rig.Frames(60);
  EXPECT_TRUE(s.Take() == before);
  EXPECT_TRUE(s.store.PendingPurchases().empty());
  EXPECT_TRUE(s.rig.Events("purchase").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ShopFailedPurchaseTest,
    testing::Values(FailCase{"PackStoreUnavailable", StoreMode::Fail,
                             "Holder/Panel/Pack1/hint_pack_1/BuyButton", false},
                    FailCase{"PackCancelledOnTheSheet", StoreMode::Ok,
                             "Holder/Panel/Pack1/hint_pack_1/BuyButton", true},
                    FailCase{"RemoveAdsStoreUnavailable", StoreMode::Fail,
                             "Holder/Panel/RemoveAdsProduct/Card/BuyButton", false},
                    FailCase{"RemoveAdsCancelledOnTheSheet", StoreMode::Ok,
                             "Holder/Panel/RemoveAdsProduct/Card/BuyButton", true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ShopDialogTest, PricesComeFromTheStoreAndAPackBoughtChangesTheOffers) {
  StoreRig s(StoreMode::Ok);
  s.rig.Open(*s.rig.shop);
  SceneObject* buy = s.rig.shop->gameObject().FindChild("Holder/Panel/Pack1/hint_pack_1/BuyButton");
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->GetComponent<ShopButton>()->PriceText->text, "$0.99");
  const int before = Profile::Data().FreeHint;
  MenusRig::Press(*s.rig.shop, "Holder/Panel/Pack1/hint_pack_1/BuyButton");
  s.store.ConfirmSheet();
  s.rig.Frames(60);
  // The pack adds 5 hints and sets the bought flag, which moves the shop from the "Fresh" offers
  // to those of "HintPackBought".
  EXPECT_EQ(Profile::Data().FreeHint, before + 5);
  EXPECT_FALSE(MenusRig::Shown(s.rig.shop->pack1));
  EXPECT_TRUE(MenusRig::Shown(s.rig.shop->pack2));
}

TEST(ShopDialogTest, PricesShowNotAvailableUntilTheStoreAnswers) {
  StoreRig s(StoreMode::Fail);
  s.rig.Open(*s.rig.shop);
  SceneObject* buy = s.rig.shop->gameObject().FindChild("Holder/Panel/Pack1/hint_pack_1/BuyButton");
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->GetComponent<ShopButton>()->PriceText->text, ShopButton::NoPrice);
  // The button stays marked as needing a price, besides showing the placeholder text.
  EXPECT_TRUE(buy->GetComponent<ShopButton>()->NeedUpdatePrice);
}

}  // namespace
}  // namespace quill
