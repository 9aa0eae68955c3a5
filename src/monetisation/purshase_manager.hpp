#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/single_instance.hpp"
#include "platform/outside/store_service.hpp"

namespace quill {

// Connects the game to the store: registers the configured products, fills their display
// prices, starts purchases and grants what was bought (hints, removal of interstitials). It
// shows the player nothing; every failure is a log line. Lives on the start-up scene's kept
// object for the whole run.
//
// A purchase is complete for the store only once what it granted is on disk: when the save
// after a grant fails (a full disk), ProcessPurchase answers Pending, so the store keeps the
// purchase, and confirms it once a later save reaches the disk. The transactions granted are
// saved with the grant, so a purchase the store delivers again (its confirmation lost to a
// stop) is not granted twice.
class PurshaseManager : public Component,
                        public SingleInstance<PurshaseManager>,
                        public StoreListener {
 public:
  static inline StoreController* m_StoreController = nullptr;
  static inline StoreExtensionProvider* m_StoreExtensionProvider = nullptr;

  static constexpr const char* kProductIDConsumable = "consumable";
  static constexpr const char* kProductIDNonConsumable = "quillmere.remove_ads";
  static constexpr const char* kProductIDSubscription = "subscription";
  // Storage key of the transactions granted lately, one a line, the newest last.
  static constexpr const char* GrantedKey = "PurshaseManager.Granted";
  static constexpr size_t kGrantedKept = 32;

  // Raised once a purchase is granted; the open shop refreshes its offers on it.
  static inline Event<> PurchaseProcessedEvent;

  // The store it talks to; the installed one unless a test gives another before the call.
  StoreService* service = nullptr;

  void InitializePurchasing();
  void BuyProductID(const std::string& productId);
  void BuyNonConsumable();
  void BuyConsumable(const std::string& id);
  void BuySubscription();
  void RestorePurchases();
  bool IsInitialized() const;

  // "$", "£", "€", the yen sign between zero-width non-joiners; any other code comes back as
  // it is, with hasSymbol false.
  static std::string GetCurrencySymbol(const std::string& isoCode, bool& hasSymbol);
  // The shop's text of a price: the symbol and the amount with two decimals in the device
  // locale when the currency has a symbol, the store's text otherwise; whole amounts lose
  // their ".00" or ",00".
  static std::string DisplayPrice(const std::string& storeText, float price,
                                  const std::string& isoCode, const std::string& locale);
  // The name of the platform the game runs on, as the restore line reports it.
  static const char* PlatformName();

  void OnInitialized(StoreController* controller, StoreExtensionProvider* extensions) override;
  void OnInitializeFailed(InitializationFailureReason reason) override;
  PurchaseProcessingResult ProcessPurchase(const StoreProduct& purchased) override;
  void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;

  // Purchases granted whose save has not reached the disk yet (answered Pending).
  const std::vector<StoreProduct>& UnsavedPurchases() const { return unsaved_; }

  // The transactions of a GrantedKey text; anything but plain lines of printable characters
  // is left out.
  static std::vector<std::string> ParseGranted(std::string_view text);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static bool WasGranted(const std::string& transaction);
  static void RememberGranted(const std::string& transaction);
  void FlushedHandler(bool written);

  std::vector<StoreProduct> unsaved_;
  bool saveReachedDisk_ = false;
};

}  // namespace quill
