/*
 * Checks the price text in the shop and the path of a purchase from the store's sheet to the saved
 * profile. The sandbox store keeps a confirmed purchase as pending until the manager has granted
 * it and the profile is saved, so a purchase outlives a killed run or a full disk and is still
 * granted once. Simple cases hand a product straight to ProcessPurchase; the longer ones
 * initialise the manager, confirm the sheet and let frames carry the delivery. The last tests
 * start the game several times on one storage file. The manager's store pointers are static, so
 * each run clears them before its store goes.
 */
#include "monetisation/purshase_manager.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/config/data_base.hpp"
#include "app/profile/profile.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/storage.hpp"
#include "platform/engine/xml/xml.hpp"
#include "platform/outside/store_service_sandbox.hpp"
#include "services/analytics_rig.hpp"
#include "support/app_fixture.hpp"
#include "support/full_disk_io.hpp"
#include "support/stored_files.hpp"

namespace quill {
namespace {

// One row of the price table: what the store reports and the text the shop should show. The name
// becomes part of the test's name, so it may hold only letters, digits and underscores.
struct PriceCase {
  const char* name;
  std::string storeText;
  float price;
  std::string iso;
  std::string locale;
  std::string shown;
};

class DisplayPriceTest : public ::testing::TestWithParam<PriceCase> {};

TEST_P(DisplayPriceTest, ShopShowsTheStorePriceThisWay) {
  const PriceCase& c = GetParam();
  EXPECT_EQ(PurshaseManager::DisplayPrice(c.storeText, c.price, c.iso, c.locale), c.shown);
}

// A code with a known symbol is written the way its locale does it: "1.99 EUR" in en_GB becomes
// the euro sign followed by 1.99, and fr_FR puts the sign after a no-break space. Without a known
// symbol the store's text stays, less a zero fraction: "3.00 CHF" becomes "3 CHF", while "CHF
// 4,50" is kept whole. The won row guards against taking the zeros of "1,000" for a fraction.
INSTANTIATE_TEST_SUITE_P(
    Prices, DisplayPriceTest,
    ::testing::Values(
        PriceCase{"UsCents", "$0.99", 0.99f, "USD", "en_US", "$0.99"},
        PriceCase{"UsWhole", "$2.00", 2.0f, "USD", "en_US", "$2"},
        PriceCase{"UsOne", "$1.00", 1.0f, "USD", "en_US", "$1"},
        PriceCase{"EuroPoint", "1.99 EUR", 1.99f, "EUR", "en_GB", "\u20ac1.99"},
        // Where the locale writes the symbol after the amount, so does the shop.
        PriceCase{"EuroComma", "1,99 \u20ac", 1.99f, "EUR", "fr_FR", "1,99\u00a0\u20ac"},
        PriceCase{"EuroCommaWhole", "1,00 \u20ac", 1.0f, "EUR", "de_DE", "1\u00a0\u20ac"},
        PriceCase{"EuroAustria", "\u20ac 0,99", 0.99f, "EUR", "de_AT", "\u20ac\u00a00,99"},
        PriceCase{"DollarsGrouped", "$1,000.00", 1000.0f, "USD", "en_US", "$1,000"},
        PriceCase{"DollarsGroupedGerman", "1.000,00 $", 1000.0f, "USD", "de_DE", "1.000\u00a0$"},
        // Only a zero fraction goes, never the zeros of a digit group.
        PriceCase{"WonKeepsItsThousands", "\u20a91,000", 1000.0f, "KRW", "ko_KR", "\u20a91,000"},
        PriceCase{"WonWithFraction", "\u20a910,000.00", 10000.0f, "KRW", "ko_KR", "\u20a910,000"},
        PriceCase{"KronerZeroFraction", "1.000,00 kr", 1000.0f, "DKK", "da_DK", "1.000 kr"},
        PriceCase{"KronerCents", "1.000,50 kr", 1000.5f, "DKK", "da_DK", "1.000,50 kr"},
        PriceCase{"Yen", "\u00a5480", 480.0f, "JPY", "ja_JP", "\u200c\u00a5\u200c480"},
        PriceCase{"NoSymbolKeepsStoreText", "3.00 CHF", 3.0f, "CHF", "fr_CH", "3 CHF"},
        PriceCase{"NoSymbolCommaText", "CHF 4,50", 4.5f, "CHF", "de_CH", "CHF 4,50"},
        PriceCase{"NoCode", "0.99", 0.99f, "", "en_US", "0.99"}),
    [](const ::testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.name); });

// The lookup is case-sensitive: "USD" has a symbol, "usd" comes back as it is. The yen sign is
// wrapped in zero-width non-joiners (U+200C), which are invisible in a failure message but count
// in the comparison.
TEST(CurrencySymbolTest, KnownCodesHaveSymbolsOthersComeBackUnchanged) {
  struct Case {
    std::string code, symbol;
    bool has;
  };
  for (const Case& c :
       {Case{"USD", "$", true}, Case{"GBP", "\u00a3", true}, Case{"EUR", "\u20ac", true},
        Case{"JPY", "\u200c\u00a5\u200c", true}, Case{"usd", "usd", false},
        Case{"CHF", "CHF", false}, Case{"", "", false}}) {
    // Starts as the opposite of the expected answer, so the check fails if the call leaves the
    // flag untouched.
    bool has = !c.has;
    EXPECT_EQ(PurshaseManager::GetCurrencySymbol(c.code, has), c.symbol) << c.code;
    EXPECT_EQ(has, c.has) << c.code;
  }
}

// The manager on the sandbox store, with the shipped catalogue and the fixture configuration.
class PurshaseManagerTest : public ::testing::Test {
 protected:
  PurshaseManagerTest() {
    Profile::Initialize();
    // The catalogue ships with the game; the fixture's configuration lists the same products.
    storeAssets_ = std::filesystem::path(QUILLMERE_SOURCE_DIR) / "assets";
    SceneObject* object = SceneObject::Create("Purchases");
    manager = object->AddComponent<PurshaseManager>();
    // Set after the component has woken and before any test initialises purchasing, so the manager
    // talks to this sandbox.
    manager->service = &store;
  }
  ~PurshaseManagerTest() override {
    // Static pointers would carry over into the next test, and BuyBeforeInitialisationOnlyLogs
    // relies on a manager that is not yet initialised. This body runs while the store member still
    // exists.
    PurshaseManager::m_StoreController = nullptr;
    PurshaseManager::m_StoreExtensionProvider = nullptr;
  }
  // Points the asset directory at the shipped catalogue just for the initialisation, then back at
  // the fixture's files. The 40 frames in between are needed because the store answers over later
  // frames, not within the call.
  void Initialize() {
    Device::SetAssetDirectory(storeAssets_);
    manager->InitializePurchasing();
    app.Frames(40);
    Device::SetAssetDirectory(test::AppFixtureDir());
  }
  // Builds a product as the store would deliver it, so that a test can call ProcessPurchase
  // without going through the sheet.
  StoreProduct Purchased(const std::string& id) {
    StoreProduct p;
    p.definition.id = id;
    p.metadata.isoCurrencyCode = "USD";
    p.metadata.localizedPriceString = "$1.99";
    p.metadata.localizedPrice = 1.99;
    return p;
  }

  // Declared before the app and therefore destroyed after it, since the manager living in the
  // engine holds a pointer to the store.
  SandboxStore store;
  test::AppFixture app;
  test::AnalyticsRig analytics;
  PurshaseManager* manager = nullptr;
  std::filesystem::path storeAssets_;
};

// Initialize is deliberately left out, so the request is logged and no sheet opens.
TEST_F(PurshaseManagerTest, BuyBeforeInitialisationOnlyLogs) {
  LogCapture log;
  manager->BuyProductID("quillmere.hint_pack_1");
  EXPECT_TRUE(log.Contains(LogLevel::Message, "BuyProductID FAIL. Not initialized."));
  EXPECT_TRUE(store.SheetProduct().empty());
}

TEST_F(PurshaseManagerTest, InitialisationFillsThePricesOfTheConfiguredProducts) {
  LogCapture log;
  Initialize();
  EXPECT_TRUE(manager->IsInitialized());
  EXPECT_TRUE(log.Contains(LogLevel::Message, "OnInitialized: PASS"));
  const auto& products = DataBase::MetagameConfig().Products;
  EXPECT_TRUE(log.Contains(LogLevel::Message,
                           "Available products count: " + std::to_string(products.size())));
  // The configuration finds the product by its short id, while requests to the store use
  // "quillmere.hint_pack_1". The price was written into this entry during initialisation.
  const ProductConfig* pack = DataBase::MetagameConfig().GetProductConfig("hint_pack_1");
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->LocalizedPrice, "$0.99");
  EXPECT_EQ(pack->IsoCurrencyCode, "USD");
}

TEST_F(PurshaseManagerTest, HintPackAddsItsHintsOnly) {
  ProductConfig* pack = DataBase::MetagameConfig().GetProductConfig("hint_pack_1");
  ASSERT_NE(pack, nullptr);
  // Gives the pack two kinds of resource, so that the grant can be told apart: 10 hints are added,
  // not 10 + 7 = 17.
  pack->Resources = {{DifferenceResourceName::Hint, 10}, {DifferenceResourceName::Count, 7}};
  const int before = Profile::Data().FreeHint;
  EXPECT_EQ(manager->ProcessPurchase(Purchased(pack->GetPlatformID())),
            PurchaseProcessingResult::Complete);
  EXPECT_EQ(Profile::Data().FreeHint, before + 10);
  EXPECT_TRUE(Profile::Data().BuyedHintsPack);
  const auto events = analytics.engine.Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().name, "purchase");
}

// With no Hint entry in the pack, the purchase goes through and the hint count stays as it was.
TEST_F(PurshaseManagerTest, OnlyHintResourcesGrantAnything) {
  ProductConfig* pack = DataBase::MetagameConfig().GetProductConfig("hint_pack_1");
  ASSERT_NE(pack, nullptr);
  pack->Resources = {{DifferenceResourceName::Count, 10}};
  const int before = Profile::Data().FreeHint;
  manager->ProcessPurchase(Purchased(pack->GetPlatformID()));
  EXPECT_EQ(Profile::Data().FreeHint, before);
}

// An unrecognised product is answered with Complete as well. It is only logged, and the store has
// no reason to go on delivering something this game cannot grant.
TEST_F(PurshaseManagerTest, RemoveAdsAndUnknownProducts) {
  int removed = 0;
  Profile::RemoveAdsEvent().Add([&] { ++removed; });
  LogCapture log;
  EXPECT_EQ(manager->ProcessPurchase(Purchased(PurshaseManager::kProductIDNonConsumable)),
            PurchaseProcessingResult::Complete);
  EXPECT_TRUE(Profile::Data().RemoveAds);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(manager->ProcessPurchase(Purchased("quillmere.gold")),
            PurchaseProcessingResult::Complete);
  EXPECT_TRUE(log.Contains(LogLevel::Message,
                           "ProcessPurchase: FAIL. Unrecognized product: 'quillmere.gold'"));
  EXPECT_TRUE(
      log.Contains(LogLevel::Message, "ProcessPurchase: PASS. Product: 'quillmere.remove_ads'"));
}

// Two different refusals are checked in turn: first for a manager that is not initialised, then
// for one that is but runs on a platform without restore.
TEST_F(PurshaseManagerTest, RestoreSaysItIsNotSupportedHere) {
  LogCapture log;
  manager->RestorePurchases();
  EXPECT_TRUE(log.Contains(LogLevel::Message, "RestorePurchases FAIL. Not initialized."));
  Initialize();
  manager->RestorePurchases();
  EXPECT_TRUE(log.Contains(LogLevel::Message,
                           std::string("RestorePurchases FAIL. Not supported on this platform. "
                                       "Current = ") +
                               PurshaseManager::PlatformName()));
}

TEST_F(PurshaseManagerTest, SheetCancelReportsCancelled) {
  Initialize();
  LogCapture log;
  manager->BuyProductID("quillmere.hint_pack_1");
  EXPECT_EQ(store.SheetProduct(), "quillmere.hint_pack_1");
  store.CancelSheet();
  // The failure is read after two frames, which gives the store time to report the cancelled sheet
  // to the manager.
  app.Frames(2);
  EXPECT_TRUE(log.Contains(LogLevel::Message,
                           "OnPurchaseFailed: FAIL. Product: 'quillmere.hint_pack_1', "
                           "PurchaseFailureReason: UserCancelled"));
}

TEST_F(PurshaseManagerTest, SheetBuyDeliversTheHintPack) {
  Initialize();
  const int before = Profile::Data().FreeHint;
  manager->BuyProductID("quillmere.hint_pack_1");
  store.ConfirmSheet();
  // Checked before a single frame has run: confirming the sheet records the purchase, and the
  // grant of 5 hints comes with the frames below.
  EXPECT_EQ(store.PendingPurchases().size(), 1u) << "kept until the game accepts it";
  app.Frames(60);
  EXPECT_EQ(Profile::Data().FreeHint, before + 5);
  EXPECT_TRUE(store.PendingPurchases().empty());
}

// One run of the game's purchase path on a storage file, in a child process: initialise, and
// optionally buy a hint pack and confirm it. With stopAfterConfirm the child tells the parent
// once the purchase is confirmed and then waits to be killed. Returns the hints the profile
// holds at the end (saved to the file), or -1.
int RunPurchaseChild(const std::filesystem::path& file, bool buy, int signalFd) {
  // Storage belongs to the whole process, so a file left open by earlier code is closed before
  // this one is opened.
  Storage::Close();
  Storage::Open(file);
  int hints = -1;
  {
    // The inner block ends the app and the store before the storage is closed below.
    SandboxStore store;
    test::AppFixture app;
    Profile::Initialize();
    // Brings back the hint count saved by the run before, which lets the caller compare counts
    // across runs.
    Profile::LoadProfile();
    SceneObject* object = SceneObject::Create("Purchases");
    auto* manager = object->AddComponent<PurshaseManager>();
    manager->service = &store;
    Device::SetAssetDirectory(std::filesystem::path(QUILLMERE_SOURCE_DIR) / "assets");
    manager->InitializePurchasing();
    // Purchases left pending by an earlier run are delivered during these frames, so a run with
    // buy set to false can still gain hints.
    app.Frames(40);
    if (buy) {
      manager->BuyProductID("quillmere.hint_pack_1");
      store.ConfirmSheet();
      // Reports before any frame follows the confirmation, so at the moment of the kill the
      // purchase is held by the store and not yet granted to the profile.
      if (signalFd >= 0) {
        const char done = 'c';
        (void)!write(signalFd, &done, 1);
        // pause() returns when a handled signal arrives, so the loop keeps the child waiting until
        // it is killed.
        for (;;)
          pause();
      }
      app.Frames(60);
    }
    Profile::Save(false);
    hints = Profile::Data().FreeHint;
    PurshaseManager::m_StoreController = nullptr;
    PurshaseManager::m_StoreExtensionProvider = nullptr;
  }
  Storage::Close();
  return hints;
}

// Four runs share one file: one to learn the starting count, a child killed just after confirming,
// and two ordinary starts. With a starting count of s, those two must end at s + 5 and again s +
// 5, not s + 10.
TEST(PurchaseAcrossRunsTest, PurchaseConfirmedBeforeAKillIsDeliveredOnceAtTheNextStart) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("quillmere_purchase_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto file = dir / "storage.xml";

  // A first run that saves a profile, so the hint count before the purchase is known.
  const int start = RunPurchaseChild(file, false, -1);
  ASSERT_GE(start, 0);

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // The first run has closed the storage by now, so the child does not inherit an open file from
  // it.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    RunPurchaseChild(file, true, fds[1]);
    // Should the run ever return, _exit ends the child here, without going on through the parent's
    // remaining tests or its exit handlers.
    _exit(0);
  }
  // The parent must give up its own copy of the write end. Otherwise, if the child died early,
  // read would block for good instead of returning 0 and failing the check below.
  close(fds[1]);
  char got = 0;
  ASSERT_EQ(read(fds[0], &got, 1), 1) << "the child never confirmed the purchase";
  close(fds[0]);
  // SIGKILL cannot be caught, so no destructor, save or storage close runs in the child.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // Confirms that the signal ended the child, and not an exit of its own beforehand.
  ASSERT_TRUE(WIFSIGNALED(status));

  const int afterRestart = RunPurchaseChild(file, false, -1);
  const int afterAnother = RunPurchaseChild(file, false, -1);
  EXPECT_EQ(afterRestart, start + 5) << "the killed run's purchase arrives at the next start";
  EXPECT_EQ(afterAnother, afterRestart) << "and only once";
  std::filesystem::remove_all(dir);
}

// Reads the hints from the stored entries and not from the profile in memory, which is what tells
// a granted purchase from a saved one. Answers -1 if no profile has been stored.
int HintsIn(const std::map<std::string, std::string>& entries) {
  const auto it = entries.find(Profile::Key);
  if (it == entries.end()) return -1;
  return XML::DeserializeFromString<ProfileData>(it->second).FreeHint;
}

// A hint pack bought while the disk is full: the store keeps it (Pending) until space returns
// and a save reaches the disk, then it is confirmed; the next run finds it delivered once,
// also when the run stopped between that save and the confirmation.
TEST(PurchaseOnAFullDiskTest, StaysPendingUntilASaveReachesTheDiskThenIsDeliveredOnce) {
  // Both passes go through the same full-disk run. The second then puts the file back to its state
  // between the save and the confirmation, which imitates a stop at that point without killing a
  // process.
  for (const bool killedBeforeConfirming : {false, true}) {
    SCOPED_TRACE(killedBeforeConfirming ? "stopped before the confirmation" : "confirmed");
    const auto dir = std::filesystem::temp_directory_path() /
                     ("quillmere_full_disk_purchase_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "storage.xml";
    const auto assets = std::filesystem::path(QUILLMERE_SOURCE_DIR) / "assets";
    int start = -1;
    std::string atTheStop;
    {
      Storage::Open(file);
      test::FullDiskIo disk;
      SandboxStore store;
      test::AppFixture app;
      Profile::Initialize();
      Profile::LoadProfile();
      // Saved while there is still space, so the file holds a known count to compare with once
      // writes fail.
      ASSERT_TRUE(Profile::Save(false));
      start = Profile::Data().FreeHint;
      auto* manager = SceneObject::Create("Purchases")->AddComponent<PurshaseManager>();
      manager->service = &store;
      Device::SetAssetDirectory(assets);
      manager->InitializePurchasing();
      app.Frames(40);

      // Filled before the purchase starts, so the grant happens in memory while its save fails.
      disk.full = true;
      LogCapture log;
      manager->BuyProductID("quillmere.hint_pack_1");
      store.ConfirmSheet();
      app.Frames(60);
      EXPECT_TRUE(log.ContainsSubstring("'quillmere.hint_pack_1' is granted but not saved yet"));
      EXPECT_EQ(Profile::Data().FreeHint, start + 5) << "the player has the hints in this run";
      ASSERT_EQ(manager->UnsavedPurchases().size(), 1u);
      EXPECT_EQ(store.PendingPurchases().size(), 1u) << "the store still keeps the purchase";
      // The file still has the old count: memory says start + 5 and the disk says start.
      EXPECT_EQ(HintsIn(test::StoredEntries(file)), start);
      EXPECT_FALSE(Profile::Save(false)) << "the disk is still full";
      // Frames after a failed save must not confirm the purchase; if they did, a stop now would
      // lose hints already paid for.
      app.Frames(5);
      EXPECT_EQ(store.PendingPurchases().size(), 1u);

      // Space comes back; the next save point reaches the disk.
      disk.full = false;
      ASSERT_TRUE(Profile::Save(false));
      EXPECT_EQ(HintsIn(test::StoredEntries(file)), start + 5);
      if (killedBeforeConfirming) {
        // Taken after the save and before the next frame, so this copy holds both the new hint
        // count and the purchase still marked as pending.
        atTheStop = test::ReadAll(file);
      }
      // The save alone does not confirm anything; the manager does so in the frame that follows
      // it.
      app.Frames(1);
      EXPECT_TRUE(manager->UnsavedPurchases().empty());
      EXPECT_TRUE(store.PendingPurchases().empty());
      EXPECT_EQ(test::StoredEntries(file).count(SandboxStore::PendingKey), 0u);
      PurshaseManager::m_StoreController = nullptr;
      PurshaseManager::m_StoreExtensionProvider = nullptr;
    }
    // Closed before the file is overwritten below, so that the storage cannot write over the
    // restored copy.
    Storage::Close();
    // Drops the profile held in memory, so the next run has to take its hints from the file.
    Profile::Destroy();
    if (killedBeforeConfirming) {
      std::ofstream(file, std::ios::trunc) << atTheStop;
      // Makes sure the restored file really has the pending entry, without which this pass would
      // test the same thing as the first.
      EXPECT_EQ(test::StoredEntries(file).count(SandboxStore::PendingKey), 1u);
    }

    // The next run.
    Storage::Open(file);
    {
      SandboxStore store;
      test::AppFixture app;
      Profile::Initialize();
      Profile::LoadProfile();
      auto* manager = SceneObject::Create("Purchases")->AddComponent<PurshaseManager>();
      manager->service = &store;
      Device::SetAssetDirectory(assets);
      manager->InitializePurchasing();
      app.Frames(40);
      // In the second pass the store offers the pending purchase again, though its hints are
      // already in the loaded profile. The manager has to recognise it and confirm without
      // granting, or the count would be start + 10.
      EXPECT_EQ(Profile::Data().FreeHint, start + 5) << "delivered once";
      EXPECT_TRUE(store.PendingPurchases().empty());
      PurshaseManager::m_StoreController = nullptr;
      PurshaseManager::m_StoreExtensionProvider = nullptr;
    }
    Storage::Close();
    // Read after the storage is closed, so this is the count left on disk.
    EXPECT_EQ(HintsIn(test::StoredEntries(file)), start + 5);
    // Clears the shared profile, so the second pass does not begin with the hints of the first.
    Profile::Destroy();
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
}  // namespace quill
