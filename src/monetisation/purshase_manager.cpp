/*
 * Carries a purchase from the shop's request to a saved grant. InitializePurchasing hands the
 * configured products to the store service, whose answer supplies the controller and extensions
 * that buying and restoring need. Bought products come back through ProcessPurchase, which grants
 * them, remembers the transaction and saves, then tells the store whether it may forget the
 * purchase. Those whose save failed wait in unsaved_ until a storage flush succeeds, and Update
 * confirms them on a later frame. The remembered transactions let a repeated delivery pass without
 * a second grant.
 */
#include "monetisation/purshase_manager.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/analytics/custom_analytics.hpp"
#include "app/config/data_base.hpp"
#include "app/profile/profile.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/number_format.hpp"
#include "platform/engine/numbers.hpp"
#include "platform/engine/storage.hpp"
#include "services/metrics_manager.hpp"

namespace quill {
namespace {

StoreProductType ToStoreType(ProductType type) {
  switch (type) {
    case ProductType::Consumable:
      return StoreProductType::Consumable;
    case ProductType::NonConsumable:
      return StoreProductType::NonConsumable;
    case ProductType::Subscription:
      return StoreProductType::Subscription;
  }
  // Reached only by a value outside the three enumerators, which is then registered as a
  // consumable.
  return StoreProductType::Consumable;
}

void ReportRevenue(const StoreProduct& product) {
  MetricsManager* metrics = MetricsManager::Instance();
  if (!metrics) return;
  MetricsManager::Product revenue;
  revenue.LocalizedPrice = product.metadata.localizedPrice;
  revenue.IsoCurrencyCode = product.metadata.isoCurrencyCode;
  revenue.StoreId = product.definition.id;
  revenue.Receipt = product.receipt;
  metrics->ReportRevenue(revenue);
}

}  // namespace

void PurshaseManager::Awake() {
  if (!ClaimSoleInstance("PurshaseManager")) return;
  Storage::FlushedEvent.Add(this, &PurshaseManager::FlushedHandler);
}

void PurshaseManager::OnDestroy() {
  // The store pointers are static, so an object that does not own the instance must leave them
  // alone; clearing them would cut off the owner.
  if (!OwnsInstance()) return;
  Storage::FlushedEvent.Remove(this, &PurshaseManager::FlushedHandler);
  // The service would otherwise keep calling a destroyed listener.
  if (service) service->SetListener(nullptr);
  m_StoreController = nullptr;
  m_StoreExtensionProvider = nullptr;
  ReleaseInstance();
}

// Hears of storage flushes from anywhere in the game, not just those ProcessPurchase causes, so
// any later successful save can release the waiting purchases. A failed flush changes nothing.
void PurshaseManager::FlushedHandler(bool written) {
  // Confirmed from the next frame rather than inside the flush that told of it: confirming
  // lets the store write its own record away.
  if (written && !unsaved_.empty()) saveReachedDisk_ = true;
}

void PurshaseManager::Update() {
  if (!saveReachedDisk_) return;
  saveReachedDisk_ = false;
  // The list is taken out before anything is confirmed. If confirming makes the store flush its
  // own record, FlushedHandler finds unsaved_ empty and does not raise the flag again, and a
  // purchase added meanwhile cannot disturb the loop.
  std::vector<StoreProduct> saved = std::move(unsaved_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  unsaved_.clear();
  for (const StoreProduct& product : saved) {
    Log::Message(Format("ProcessPurchase: '{0}' is saved now, confirmed to the store",
                        product.definition.id));
    if (m_StoreController) m_StoreController->ConfirmPendingPurchase(product);
  }
}

// Splits at line feeds and keeps lines made only of bytes 0x21 to 0x7e, which rules out spaces and
// control characters. For example "a1\n\nb 2\nc3" gives a1 and c3: the second line is empty, the
// third holds a space, and the last needs no closing line feed.
std::vector<std::string> PurshaseManager::ParseGranted(std::string_view text) {
  std::vector<std::string> granted;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const bool plain = !line.empty() && std::all_of(line.begin(), line.end(), [](char c) {
      return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7f;
    });
    if (plain) granted.emplace_back(line);
    start = end + 1;
  }
  return granted;
}

bool PurshaseManager::WasGranted(const std::string& transaction) {
  // A purchase without a transaction id cannot be told from another, so it counts as not granted
  // yet.
  if (transaction.empty()) return false;
  const std::vector<std::string> granted = ParseGranted(Storage::GetString(GrantedKey));
  return std::find(granted.begin(), granted.end(), transaction) != granted.end();
}

// Adds to the list without looking for duplicates; ProcessPurchase asks WasGranted first. The text
// is rebuilt from the parsed lines, so damaged ones disappear here.
void PurshaseManager::RememberGranted(const std::string& transaction) {
  if (transaction.empty()) return;
  std::vector<std::string> granted = ParseGranted(Storage::GetString(GrantedKey));
  granted.push_back(transaction);
  // The oldest entries go first: with 32 stored, the new one makes 33 and the first is erased.
  if (granted.size() > kGrantedKept)
    granted.erase(granted.begin(), granted.end() - static_cast<long>(kGrantedKept));
  std::string text;
  for (const std::string& t : granted)
    text += t + "\n";
  // Written by the same flush as the profile that holds the grant.
  Storage::SetString(GrantedKey, text);
}

// Both pointers arrive together in OnInitialized and are cleared together in OnDestroy. Buying and
// restoring use them only after this check.
bool PurshaseManager::IsInitialized() const {
  return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr;
}

const char* PurshaseManager::PlatformName() {
  switch (Device::platform()) {
    case Device::Platform::Android:
      return "Android";
    case Device::Platform::IPhone:
      return "IPhonePlayer";
    case Device::Platform::Desktop:
      return "LinuxPlayer";
  }
  return "Unknown";
}

void PurshaseManager::InitializePurchasing() {
  if (IsInitialized()) return;
  if (!service) service = StoreService::Instance();
  if (!service) {
    Log::Warning("PurshaseManager: no store service installed, purchases stay off");
    return;
  }
  std::vector<StoreProductDefinition> products;
  // Registered under GetPlatformID, the same id ProcessPurchase compares with when the store
  // delivers, so the two must stay in step.
  for (const ProductConfig& p : DataBase::MetagameConfig().Products)
    products.push_back({p.GetPlatformID(), ToStoreType(p.IAPProductType)});
  // The outcome arrives later through OnInitialized or OnInitializeFailed, as this object is the
  // listener.
  service->Initialize(this, products);
}

std::string PurshaseManager::GetCurrencySymbol(const std::string& isoCode, bool& hasSymbol) {
  hasSymbol = true;
  if (isoCode == "USD") return "$";
  if (isoCode == "GBP") return "\u00a3";
  if (isoCode == "EUR") return "\u20ac";
  if (isoCode == "JPY") return "\u200c\u00a5\u200c";
  hasSymbol = false;
  return isoCode;
}

std::string PurshaseManager::DisplayPrice(const std::string& storeText, float price,
                                          const std::string& isoCode, const std::string& locale) {
  bool hasSymbol = false;
  const std::string symbol = GetCurrencySymbol(isoCode, hasSymbol);
  // The symbol where the player's locale puts it: "$0.99", "0,99 €".
  const std::string text =
      hasSymbol ? NumberFormat::ForLocale(locale).Price(static_cast<double>(price), 2, symbol)
                : storeText;
  // Applied to the store's own text too, not only to amounts formatted here.
  return StripZeroFraction(text);
}

// From here on IsInitialized answers true. The store's prices are then copied into the shared
// configuration.
void PurshaseManager::OnInitialized(StoreController* controller,
                                    StoreExtensionProvider* extensions) {
  Log::Message("OnInitialized: PASS");
  m_StoreController = controller;
  m_StoreExtensionProvider = extensions;
  int count = 0;
  for (const StoreProduct& product : controller->products()) {
    // A product the store does not offer keeps the price values its configuration already had.
    if (!product.availableToPurchase) continue;
    ProductConfig* config = DataBase::MetagameConfig().GetProductConfig(product.definition.id);
    if (config) {
      config->Price = static_cast<float>(product.metadata.localizedPrice);
      config->IsoCurrencyCode = product.metadata.isoCurrencyCode;
      config->LocalizedPrice = DisplayPrice(product.metadata.localizedPriceString, config->Price,
                                            config->IsoCurrencyCode, Device::locale());
    }
    // Counts what the store offers, including products that have no configuration entry.
    ++count;
  }
  Log::Message("Available products count: " + std::to_string(count));
}

// The store pointers are not set here, so BuyProductID and RestorePurchases go on refusing.
void PurshaseManager::OnInitializeFailed(InitializationFailureReason reason) {
  Log::Message(std::string("OnInitializeFailed InitializationFailureReason:") + ToString(reason));
}

void PurshaseManager::BuyNonConsumable() {
  BuyProductID(kProductIDNonConsumable);
}

void PurshaseManager::BuyConsumable(const std::string& id) {
  BuyProductID(id);
}

void PurshaseManager::BuySubscription() {
  BuyProductID(kProductIDSubscription);
}

// Only starts the purchase. The result comes back through ProcessPurchase or OnPurchaseFailed, and
// a refusal here reaches the caller in no other way than the log.
void PurshaseManager::BuyProductID(const std::string& productId) {
  if (!IsInitialized()) {
    Log::Message("BuyProductID FAIL. Not initialized.");
    return;
  }
  const StoreProduct* product = m_StoreController->WithID(productId);
  if (!product || !product->availableToPurchase) {
    Log::Message(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
        "purchase");
    return;
  }
  Log::Message(Format("Purchasing product asychronously: '{0}'", product->definition.id));
  m_StoreController->InitiatePurchase(product->definition.id);
}

// Called by the store for each bought product. The order matters: grant, remember the transaction,
// save, and only then answer. Complete lets the store forget the purchase, while Pending keeps it
// there until Update confirms it.
PurchaseProcessingResult PurshaseManager::ProcessPurchase(const StoreProduct& purchased) {
  const std::string& id = purchased.definition.id;
  const ProductConfig* config = nullptr;
  for (const ProductConfig& p : DataBase::MetagameConfig().Products) {
    if (p.GetPlatformID() == id) {
      config = &p;
      break;
    }
  }
  if (!config) {
    if (id == kProductIDConsumable) {
      Log::Message(Format("ProcessPurchase: PASS. Product: '{0}'", id));
      ReportRevenue(purchased);
    } else if (id == kProductIDSubscription) {
      Log::Message(Format("ProcessPurchase: PASS. Product: '{0}'", id));
    } else {
      Log::Message(Format("ProcessPurchase: FAIL. Unrecognized product: '{0}'", id));
    }
    // An id outside the configuration grants nothing, and Complete keeps the store from holding on
    // to it.
    return PurchaseProcessingResult::Complete;
  }
  const bool haveProfile = Profile::Instance() != nullptr;
  if (WasGranted(purchased.transactionID)) {
    // Granted and saved before, its confirmation lost to a stop: the player has it already.
    Log::Message(
        Format("ProcessPurchase: '{0}' ({1}) was granted already", id, purchased.transactionID));
  } else {
    switch (config->IAPProductType) {
      case ProductType::Consumable:
        Log::Message(Format("ProcessPurchase: PASS. Product: '{0}'", id));
        if (haveProfile) {
          for (const DifferenceResourceNameConfig& r : config->Resources) {
            // Hints are the only resource handed out; a pack listing 10 hints and 5 of something
            // else adds just the 10.
            if (r.Name == DifferenceResourceName::Hint)
              Profile::ChangeResourceAmount(DifferenceResourceName::Hint, r.Count);
          }
          Profile::Data().BuyedHintsPack = true;
        }
        break;
      case ProductType::NonConsumable:
        Log::Message(Format("ProcessPurchase: PASS. Product: '{0}'", id));
        if (haveProfile) Profile::RemoveAds();
        break;
      // Nothing is granted for a subscription, yet its transaction is remembered, logged and
      // reported like the others.
      case ProductType::Subscription:
        break;
    }
    // Has to precede the save below, so that grant and transaction reach the disk together. Saved
    // apart, a stop between the two could lead to a second grant.
    if (haveProfile) RememberGranted(purchased.transactionID);
    CustomAnalytics::Log("purchase",
                         {"inapp_id", id, "currency", purchased.metadata.isoCurrencyCode, "price",
                          purchased.metadata.localizedPriceString});
    PurchaseProcessedEvent.Invoke();
    // Analytics and revenue sit in this branch so that a repeated delivery is not reported twice.
    ReportRevenue(purchased);
  }
  // What was granted is written at once, in the same write that lets the store forget the
  // purchase: a run that stops now neither loses it nor gets it twice. A save that does not
  // reach the disk leaves the purchase with the store until one does.
  // (A browser keeps the write in IndexedDB a moment later: the purchase waits for that too.)
  if (haveProfile && !(Profile::Save(false) && Storage::IsKept())) {
    Log::Warning(
        Format("ProcessPurchase: '{0}' is granted but not saved yet; the store keeps "
               "it until a save reaches the disk",
               id));
    unsaved_.push_back(purchased);
    return PurchaseProcessingResult::Pending;
  }
  return PurchaseProcessingResult::Complete;
}

// There is nothing to undo, since goods are handed out only in ProcessPurchase.
void PurshaseManager::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
  Log::Message(Format("OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}",
                      product.definition.id, ToString(reason)));
}

void PurshaseManager::RestorePurchases() {
  if (!IsInitialized()) {
    Log::Message("RestorePurchases FAIL. Not initialized.");
    return;
  }
  AppleStoreExtensions* apple = m_StoreExtensionProvider->Apple();
  if (Device::platform() == Device::Platform::IPhone && apple) {
    Log::Message("RestorePurchases started ...");
    // The callback captures nothing and only logs, so it may run even after this object is gone.
    apple->RestoreTransactions([](bool result) {
      Log::Message(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                   ". If no further messages, no purchases available to restore.");
    });
    return;
  }
  Log::Message(std::string("RestorePurchases FAIL. Not supported on this platform. Current = ") +
               PlatformName());
}

}  // namespace quill
