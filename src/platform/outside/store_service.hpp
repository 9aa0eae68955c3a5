#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quill {

enum class StoreProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct StoreProductDefinition {
  std::string id;
  StoreProductType type = StoreProductType::Consumable;
};

// What the store says about a product in the player's country.
struct StoreProductMetadata {
  // Ready to show, e.g. "$0.99" or "0,99 €".
  std::string localizedPriceString;
  double localizedPrice = 0;
  // ISO 4217; may be empty.
  std::string isoCurrencyCode;
  std::string localizedTitle;
  std::string localizedDescription;
};

struct StoreProduct {
  StoreProductDefinition definition;
  StoreProductMetadata metadata;
  bool availableToPurchase = false;
  // Set on a purchased product: the store's receipt as JSON text
  // ({"Store", "TransactionID", "Payload"}) and its transaction.
  std::string receipt;
  std::string transactionID;
  bool hasReceipt() const { return !receipt.empty(); }
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
enum class PurchaseProcessingResult { Complete, Pending };

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

// The product list and purchase initiation, handed to the listener once the store is ready.
class StoreController {
 public:
  virtual ~StoreController() = default;
  virtual const std::vector<StoreProduct>& products() const = 0;
  // Null when the store has no product with this identifier.
  virtual const StoreProduct* WithID(const std::string& id) const = 0;
  // Starts a purchase; the outcome arrives later through ProcessPurchase or OnPurchaseFailed.
  virtual void InitiatePurchase(const std::string& id) = 0;
  // Finishes a purchase that ProcessPurchase answered Pending.
  virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
};

// Restore of earlier purchases, only on the Apple stores.
class AppleStoreExtensions {
 public:
  virtual ~AppleStoreExtensions() = default;
  virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
};

class StoreExtensionProvider {
 public:
  virtual ~StoreExtensionProvider() = default;
  // Null on stores that are not Apple's.
  virtual AppleStoreExtensions* Apple() = 0;
};

// The game's side of the store.
class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(StoreController* controller, StoreExtensionProvider* extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  // Complete: the game has granted the purchase. Pending: the store keeps it until
  // ConfirmPendingPurchase.
  virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& purchased) = 0;
  virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
};

// The store's in-app purchase service.
//
// Contract:
// - Initialize registers the products by identifier and type and answers later, on the main
//   thread, through exactly one of OnInitialized and OnInitializeFailed. A second Initialize
//   is ignored. The listener must outlive the service's use of it (SetListener(nullptr) to
//   let go).
// - Products the store does not sell are listed as not available for purchase.
// - Every callback runs on the main thread from the frame loop, never inside the call that
//   caused it.
// - A confirmed purchase is kept durably by the store until the game has accepted it. Taking
//   the record away is written together with the game's next save of its storage, so a
//   purchase is never lost when the game stops before that save, and a purchase the game has
//   saved is never delivered again. Purchases still kept arrive through ProcessPurchase right
//   after OnInitialized.
class StoreService {
 public:
  virtual ~StoreService() = default;
  virtual void Initialize(StoreListener* listener,
                          const std::vector<StoreProductDefinition>& products) = 0;
  virtual void SetListener(StoreListener* listener) = 0;

  // The installed service (OutsideServices), or the local one in its default mode.
  static StoreService* Instance();
};

}  // namespace quill
