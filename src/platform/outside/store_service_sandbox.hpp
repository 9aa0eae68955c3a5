#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene_object.hpp"
#include "platform/outside/service_clock.hpp"
#include "platform/outside/store_service.hpp"

namespace quill {

// How the sandbox store behaves, chosen on the command line (--store).
enum class StoreMode { Ok, Fail };
// "ok", "fail"; false for anything else.
bool ParseStoreMode(const std::string& text, StoreMode& mode);

// One product of the sandbox catalogue, priced for one locale.
struct SandboxPrice {
  std::string productId;
  StoreProductType type = StoreProductType::Consumable;
  StoreProductMetadata metadata;
};

// The store of desktop and headless runs. Prices come from config/store.xml for the device's
// locale; a purchase opens a confirmation sheet (product, price, Buy, Cancel). Bought products
// are kept in the key-value storage until the game accepts them. Needs a running engine for its
// sheet and timers, which live on a kept object it creates when first needed.
class SandboxStore : public StoreService, public StoreController, public StoreExtensionProvider {
 public:
  static constexpr float kInitializeSeconds = 0.4f;
  // Between Buy and the delivery: the store talking to its server.
  static constexpr float kDeliverySeconds = 0.6f;
  static constexpr const char* PendingKey = "SandboxStore.Pending";

  explicit SandboxStore(StoreMode mode = StoreMode::Ok);
  ~SandboxStore() override;
  SandboxStore(const SandboxStore&) = delete;
  SandboxStore& operator=(const SandboxStore&) = delete;

  // The catalogue priced for a locale ("fr_FR"): the whole tag, then its language, then the
  // default currency. A product without a price in that currency is left out with a warning;
  // a broken file gives an empty catalogue with an error line.
  static std::vector<SandboxPrice> LoadCatalogue(const std::filesystem::path& file,
                                                 const std::string& locale);
  static std::vector<SandboxPrice> ParseCatalogue(std::string_view text, const std::string& locale,
                                                  const std::string& origin);
  // Writes a price as the locale shows it: its separators, digit groups and the symbol (or,
  // for a currency without one, its code) on the locale's side of the amount.
  static std::string FormatLocalPrice(double price, const std::string& symbol,
                                      const std::string& isoCode, const std::string& locale);

  // StoreService
  void Initialize(StoreListener* listener,
                  const std::vector<StoreProductDefinition>& products) override;
  void SetListener(StoreListener* listener) override { listener_ = listener; }

  // StoreController
  const std::vector<StoreProduct>& products() const override { return products_; }
  const StoreProduct* WithID(const std::string& id) const override;
  void InitiatePurchase(const std::string& id) override;
  void ConfirmPendingPurchase(const StoreProduct& product) override;

  // StoreExtensionProvider: not an Apple store.
  AppleStoreExtensions* Apple() override { return nullptr; }

  // The confirmation sheet: the product it asks about (empty when closed), and its buttons.
  const std::string& SheetProduct() const { return sheetProduct_; }
  void ConfirmSheet();
  void CancelSheet();
  // Purchases kept for the game, by transaction.
  std::vector<std::pair<std::string, std::string>> PendingPurchases() const;

 private:
  void After(float seconds, std::function<void()> run) { clock_.After(seconds, std::move(run)); }
  void Deliver(const std::string& productId, const std::string& transactionId);
  void WritePending(const std::map<std::string, std::string>& pending);
  std::map<std::string, std::string> ReadPending() const;
  void BuildSheet(const StoreProduct& product);
  void CloseSheet();
  StoreProduct* Find(const std::string& id);

  StoreMode mode_;
  StoreListener* listener_ = nullptr;
  bool initializing_ = false;
  bool initialized_ = false;
  std::vector<StoreProduct> products_;
  std::string sheetProduct_;
  ServiceClock clock_{"SandboxStore"};
  Ref<SceneObject> sheet_;
};

}  // namespace quill
