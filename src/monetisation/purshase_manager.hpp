#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/single_instance.hpp"
#include "platform/outside/store_service.hpp"

namespace quill {

// Connects the game to the store: registers the configured products, fills their display
// prices, starts purchases and grants what was bought (hints, removal of interstitials). It
// shows the player nothing; every failure is a log line. Lives on the start-up scene's kept
// object for the whole run.
class PurshaseManager : public Component,
                        public SingleInstance<PurshaseManager>,
                        public StoreListener {
 public:
  static inline StoreController* m_StoreController = nullptr;
  static inline StoreExtensionProvider* m_StoreExtensionProvider = nullptr;

  static constexpr const char* kProductIDConsumable = "consumable";
  static constexpr const char* kProductIDNonConsumable = "quillmere.remove_ads";
  static constexpr const char* kProductIDSubscription = "subscription";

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

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace quill
