/*
 * Stands in for a real shop: it prices products from an XML catalogue, asks the player on a sheet
 * and reports to a StoreListener through clock timers. Initialize has to finish before a purchase
 * can open the sheet. From there sheetProduct_ drives the flow: InitiatePurchase sets it, and
 * ConfirmSheet or CancelSheet clears it and schedules the answer. A confirmed purchase is first
 * recorded in Storage, then handed over by Deliver, and the record goes once the game accepts it.
 * Records still there at the next start are delivered again after OnInitialized.
 */
#include "platform/outside/store_service_sandbox.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "platform/engine/component.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/number_format.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/storage.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/graphic_raycaster.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {
namespace {

constexpr Color kInk{0.22f, 0.2f, 0.27f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// On an unknown word the result is false and type keeps its old value, so callers must check the
// result before using type.
bool ParseKind(const std::string& kind, StoreProductType& type) {
  if (kind == "consumable")
    type = StoreProductType::Consumable;
  else if (kind == "non-consumable")
    type = StoreProductType::NonConsumable;
  else if (kind == "subscription")
    type = StoreProductType::Subscription;
  else
    return false;
  return true;
}

// Cuts at the first underscore or hyphen: "fr_FR" and "fr-FR" both give "fr", and a tag with
// neither comes back whole.
std::string Language(const std::string& locale) {
  const size_t cut = locale.find_first_of("_-");
  return cut == std::string::npos ? locale : locale.substr(0, cut);
}

// Anchored to the middle of the parent's top edge, so a negative y in position moves the text down
// from there.
Text* AddText(SceneObject* parent, const std::string& name, Vector2 size, Vector2 position,
              const std::string& s, float fontSize, Color color, bool bold = false) {
  RectTransform* rt = RectTransform::Create(name, parent, {0.5f, 1}, size, position);
  auto* t = rt->gameObject().AddComponent<Text>();
  t->text = s;
  t->fontSize = fontSize;
  t->color = color;
  t->bold = bold;
  t->raycastTarget = false;
  return t;
}

// Anchored to the middle of the parent's bottom edge, so a positive y moves the button up.
// ClickEvent stays with the button, so whatever it captures must live as long as the button does.
RectTransform* AddButton(SceneObject* parent, const std::string& name, Vector2 position,
                         const std::string& sprite, const std::string& label, Color labelColor,
                         std::function<void()> ClickEvent) {
  RectTransform* rt = RectTransform::Create(name, parent, {0.5f, 0}, {220, 70}, position);
  auto* image = rt->gameObject().AddComponent<Image>();
  image->sprite = AssetCache::LoadSprite(sprite);
  image->type = Image::Type::Sliced;
  rt->gameObject().AddComponent<Button>()->ClickEvent.Add(std::move(ClickEvent));
  RectTransform* text = RectTransform::Create("Label", &rt->gameObject());
  text->StretchToParent();
  text->anchoredPosition = {0, 4};
  auto* t = text->gameObject().AddComponent<Text>();
  t->text = label;
  t->fontSize = 26;
  t->bold = true;
  t->color = labelColor;
  // The label lies over the button's image and must not take the pointer hits meant for it.
  t->raycastTarget = false;
  return rt;
}

}  // namespace

// When the text is not recognised, mode is left as it was, so a default set by the caller stands.
bool ParseStoreMode(const std::string& text, StoreMode& mode) {
  if (text == "ok")
    mode = StoreMode::Ok;
  else if (text == "fail")
    mode = StoreMode::Fail;
  else
    return false;
  return true;
}

SandboxStore::SandboxStore(StoreMode mode) : mode_(mode) {}

// The sheet is a scene object of its own, marked to survive scene changes, and its buttons call
// back into this store. It has to go with the store, or a click would reach a destroyed object.
SandboxStore::~SandboxStore() {
  if (SceneObject* s = sheet_.Get()) SceneObject::Destroy(s);
}

std::string SandboxStore::FormatLocalPrice(double price, const std::string& symbol,
                                           const std::string& isoCode, const std::string& locale) {
  // The yen and the won have no minor unit in store prices.
  const int decimals = isoCode == "JPY" || isoCode == "KRW" ? 0 : 2;
  const NumberFormat format = NumberFormat::ForLocale(locale);
  // A price without a symbol shows its ISO code instead, and the flag tells the formatter that it
  // is placing a code.
  return symbol.empty() ? format.Price(price, decimals, isoCode, /*symbolIsCode=*/true)
                        : format.Price(price, decimals, symbol);
}

std::vector<SandboxPrice> SandboxStore::ParseCatalogue(std::string_view text,
                                                       const std::string& locale,
                                                       const std::string& origin) {
  std::vector<SandboxPrice> out;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  const pugi::xml_node root = doc.child("store");
  // Both checks are needed: well-formed XML may have another root element, and the log line tells
  // the two cases apart.
  if (!parsed || !root) {
    Log::Error(
        origin + ": the store catalogue cannot be read" +
        (parsed ? std::string(": no <store> element") : std::string(": ") + parsed.description()));
    return out;
  }
  const pugi::xml_node locales = root.child("locales");
  std::string currency = locales.attribute("default").as_string("USD");
  std::string byLanguage;
  // An exact match ends the search at once. A language match is only remembered, since the exact
  // entry may come later: for "fr_CA", an entry "fr" is a candidate until "fr_CA" itself turns up.
  // An entry "fr_FR" never matches "fr_CA", because only the requested tag is shortened.
  for (pugi::xml_node l : locales.children("locale")) {
    const std::string name = l.attribute("name").as_string();
    if (name == locale) {
      currency = l.attribute("currency").as_string();
      byLanguage.clear();
      break;
    }
    // The first entry for the language wins; later ones with the same name are ignored.
    if (name == Language(locale) && byLanguage.empty())
      byLanguage = l.attribute("currency").as_string();
  }
  bool whole = false;
  for (pugi::xml_node l : locales.children("locale")) {
    if (std::string(l.attribute("name").as_string()) == locale) whole = true;
  }
  if (!whole && !byLanguage.empty()) currency = byLanguage;

  // Each faulty product is skipped on its own with a warning, so one bad entry does not cost the
  // rest of the catalogue.
  for (pugi::xml_node p : root.children("product")) {
    SandboxPrice item;
    item.productId = p.attribute("id").as_string();
    if (item.productId.empty()) {
      Log::Warning(origin + ": a product without an id is left out");
      continue;
    }
    if (!ParseKind(p.attribute("kind").as_string(), item.type)) {
      Log::Warning(origin + ": product " + item.productId + " has an unknown kind '" +
                   p.attribute("kind").as_string() + "' and is left out");
      continue;
    }
    pugi::xml_node price;
    for (pugi::xml_node c : p.children("price")) {
      // There is no break here, so if a product lists the same currency twice, the last price
      // counts.
      if (currency == c.attribute("currency").as_string()) price = c;
    }
    if (!price) {
      Log::Warning(origin + ": product " + item.productId + " has no price in " + currency +
                   " and is left out");
      continue;
    }
    const std::string amountText = price.text().get();
    char* end = nullptr;
    const double amount = std::strtod(amountText.c_str(), &end);
    // The whole text must be a number: "4.99 USD" stops strtod at the space and is refused. The
    // empty check is needed because strtod would read an empty text as 0 and leave end on the
    // terminator, which would make the product free. An explicit 0 is accepted, while "inf" and
    // "nan" fail the finite check.
    if (amountText.empty() || *end != '\0' || !std::isfinite(amount) || amount < 0) {
      Log::Warning(origin + ": product " + item.productId + " has a bad price '" + amountText +
                   "' and is left out");
      continue;
    }
    item.metadata.localizedPrice = amount;
    item.metadata.isoCurrencyCode = currency;
    item.metadata.localizedPriceString =
        FormatLocalPrice(amount, price.attribute("symbol").as_string(), currency, locale);
    // A product without a title shows its id instead.
    item.metadata.localizedTitle = p.attribute("title").as_string(item.productId.c_str());
    item.metadata.localizedDescription = p.attribute("description").as_string();
    out.push_back(std::move(item));
  }
  return out;
}

std::vector<SandboxPrice> SandboxStore::LoadCatalogue(const std::filesystem::path& file,
                                                      const std::string& locale) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("The store catalogue is missing: " + file.string());
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseCatalogue(text.str(), locale, file.string());
}

// The pointer leads into products_, which Initialize refills, so code that answers later through a
// timer copies the product instead of keeping the pointer.
StoreProduct* SandboxStore::Find(const std::string& id) {
  for (StoreProduct& p : products_) {
    if (p.definition.id == id) return &p;
  }
  return nullptr;
}

const StoreProduct* SandboxStore::WithID(const std::string& id) const {
  for (const StoreProduct& p : products_) {
    if (p.definition.id == id) return &p;
  }
  return nullptr;
}

void SandboxStore::Initialize(StoreListener* listener,
                              const std::vector<StoreProductDefinition>& definitions) {
  // A call during or after a successful start does nothing, and its listener is ignored too;
  // SetListener is the way to change it. After a failed start both flags are false, so Initialize
  // may be called again.
  if (initializing_ || initialized_) return;
  initializing_ = true;
  listener_ = listener;
  if (mode_ == StoreMode::Fail) {
    After(kInitializeSeconds, [this] {
      initializing_ = false;
      Log::Message("Sandbox store: unavailable in this run");
      // The listener is looked up when the timer fires, so one set or cleared in the meantime is
      // respected.
      if (listener_)
        listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    });
    return;
  }
  const std::vector<SandboxPrice> catalogue =
      LoadCatalogue(Device::assetDirectory() / "config" / "store.xml", Device::locale());
  products_.clear();
  for (const StoreProductDefinition& d : definitions) {
    StoreProduct product;
    product.definition = d;
    for (const SandboxPrice& price : catalogue) {
      // The id and the kind must both agree: a product defined as consumable but listed as a
      // subscription counts as not sold.
      if (price.productId == d.id && price.type == d.type) {
        product.metadata = price.metadata;
        product.availableToPurchase = true;
      }
    }
    // An unsold product still goes into products_, so WithID finds it and a purchase of it fails
    // as ProductUnavailable.
    if (!product.availableToPurchase)
      Log::Warning("Sandbox store: " + d.id + " is not sold in the catalogue");
    products_.push_back(std::move(product));
  }
  After(kInitializeSeconds, [this] {
    initializing_ = false;
    initialized_ = true;
    // The listener gets its controller first, so it is set up before old purchases arrive through
    // ProcessPurchase. The loop runs over a copy of the records, so Deliver may rewrite the stored
    // ones meanwhile.
    if (listener_) listener_->OnInitialized(this, this);
    // Purchases confirmed in an earlier run that the game had not accepted yet.
    for (const auto& [transaction, productId] : ReadPending()) {
      Log::Message("Sandbox store: delivering " + productId + " again (" + transaction + ")");
      Deliver(productId, transaction);
    }
  });
}

std::map<std::string, std::string> SandboxStore::ReadPending() const {
  std::map<std::string, std::string> pending;
  const std::string text = Storage::GetString(PendingKey);
  if (text.empty()) return pending;
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    for (const auto& [transaction, product] : j.items())
      pending[transaction] = product.get<std::string>();
  } catch (const nlohmann::json::exception& e) {
    Log::Error(std::string("Sandbox store: the kept purchases cannot be read (") + e.what() +
               "); their text is kept under " + PendingKey + ".unreadable");
    // The stored text is copied aside because the next WritePending replaces or deletes the
    // original. One value that is not a string also lands here, and the entries read before it are
    // dropped, so the result is all or nothing.
    Storage::SetString(std::string(PendingKey) + ".unreadable", text);
    pending.clear();
  }
  return pending;
}

// Changes the stored value without flushing; callers that need it on disk call Storage::Flush
// themselves.
void SandboxStore::WritePending(const std::map<std::string, std::string>& pending) {
  if (pending.empty()) {
    Storage::DeleteKey(PendingKey);
    return;
  }
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [transaction, product] : pending)
    j[transaction] = product;
  Storage::SetString(PendingKey, j.dump());
}

std::vector<std::pair<std::string, std::string>> SandboxStore::PendingPurchases() const {
  const auto pending = ReadPending();
  return {pending.begin(), pending.end()};
}

void SandboxStore::InitiatePurchase(const std::string& id) {
  StoreProduct* product = Find(id);
  // Failures are reported through the clock, like the store's other answers. The product is
  // captured by value, because the caller's copy may be gone by the time the timer runs.
  auto fail = [this](StoreProduct p, PurchaseFailureReason reason) {
    After(0, [this, p, reason] {
      if (listener_) listener_->OnPurchaseFailed(p, reason);
    });
  };
  if (!initialized_) {
    StoreProduct p;
    p.definition.id = id;
    fail(p, PurchaseFailureReason::PurchasingUnavailable);
    return;
  }
  if (!product || !product->availableToPurchase) {
    StoreProduct p;
    p.definition.id = id;
    // An id that was never defined has no product to report, so the listener gets an otherwise
    // default one carrying just the id.
    fail(product ? *product : p, PurchaseFailureReason::ProductUnavailable);
    return;
  }
  // One sheet at a time. The lock lasts only while the sheet is open: after Buy another purchase
  // may start, even before the first is delivered.
  if (!sheetProduct_.empty()) {
    fail(*product, PurchaseFailureReason::ExistingPurchasePending);
    return;
  }
  sheetProduct_ = id;
  Log::Message("Sandbox store: asking to buy " + id + " for " +
               product->metadata.localizedPriceString);
  BuildSheet(*product);
}

void SandboxStore::ConfirmSheet() {
  if (sheetProduct_.empty()) return;
  // Copied first, since CloseSheet clears sheetProduct_.
  const std::string productId = sheetProduct_;
  CloseSheet();
  char tail[16];
  // Padded to eight hex digits, so 0x1a2b becomes "00001a2b" and a product "gems" gets the
  // transaction "sandbox.gems.00001a2b".
  std::snprintf(tail, sizeof tail, "%08x", Random::NextUInt());
  const std::string transaction = "sandbox." + productId + "." + tail;
  // Kept before anything else happens, so a run that ends now still gets it at the next start.
  auto pending = ReadPending();
  pending[transaction] = productId;
  WritePending(pending);
  // A failed write is only logged; the delivery in this run goes ahead regardless.
  if (!Storage::Flush()) Log::Warning("Sandbox store: the purchase could not be written down");
  Log::Message("Sandbox store: " + productId + " bought (" + transaction + ")");
  After(kDeliverySeconds, [this, productId, transaction] { Deliver(productId, transaction); });
}

void SandboxStore::CancelSheet() {
  if (sheetProduct_.empty()) return;
  const std::string productId = sheetProduct_;
  CloseSheet();
  Log::Message("Sandbox store: purchase of " + productId + " cancelled");
  StoreProduct* product = Find(productId);
  StoreProduct p = product ? *product : StoreProduct{};
  After(0, [this, p] {
    if (listener_) listener_->OnPurchaseFailed(p, PurchaseFailureReason::UserCancelled);
  });
}

void SandboxStore::Deliver(const std::string& productId, const std::string& transaction) {
  StoreProduct* product = Find(productId);
  // The record is left untouched here, so the next successful Initialize tries again. Availability
  // is not checked: something already bought is delivered even if the catalogue no longer sells
  // it, as long as the game still defines it.
  if (!product || !listener_) {
    Log::Warning("Sandbox store: " + productId + " kept for later: nothing to deliver it to");
    return;
  }
  // Transaction and receipt go on a copy, so the entry in products_ stays free of any one
  // purchase.
  StoreProduct purchased = *product;
  purchased.transactionID = transaction;
  const nlohmann::json order = {{"orderId", transaction},
                                {"packageName", Device::identifier()},
                                {"productId", productId},
                                {"purchaseState", 0}};
  // The receipt is JSON nested as text: Payload is a string holding JSON, and its "json" field is
  // again a string holding the order. A reader has to parse once per level.
  const nlohmann::json payload = {{"json", order.dump()}, {"signature", "sandbox-unsigned"}};
  const nlohmann::json receipt = {
      {"Store", "SandboxStore"}, {"TransactionID", transaction}, {"Payload", payload.dump()}};
  purchased.receipt = receipt.dump();

  // The record goes in memory only: its removal reaches the file with the game's save of what
  // it granted, in the same write.
  auto pending = ReadPending();
  pending.erase(transaction);
  WritePending(pending);
  // Pending means the game has not finished granting the product, so the record is put back and
  // flushed until ConfirmPendingPurchase removes it. Without that, a run ending now would lose the
  // purchase.
  if (listener_->ProcessPurchase(purchased) == PurchaseProcessingResult::Pending) {
    pending[transaction] = productId;
    WritePending(pending);
    Storage::Flush();
  }
}

void SandboxStore::ConfirmPendingPurchase(const StoreProduct& product) {
  auto pending = ReadPending();
  // Only the transaction id counts. A second confirmation, or one for an unknown transaction,
  // finds no record and writes nothing.
  if (pending.erase(product.transactionID) == 0) return;
  WritePending(pending);
  Storage::Flush();
}

// Tells the listener nothing; ConfirmSheet and CancelSheet do that after closing. The sheet may be
// absent when BuildSheet found no engine, hence the check.
void SandboxStore::CloseSheet() {
  sheetProduct_.clear();
  if (SceneObject* s = sheet_.Get()) SceneObject::Destroy(s);
  sheet_.Reset(nullptr);
}

void SandboxStore::BuildSheet(const StoreProduct& product) {
  // Without an engine nothing is drawn, but sheetProduct_ is already set, so ConfirmSheet and
  // CancelSheet still work when called directly.
  if (!Engine::Current()) return;
  if (!EventSystem::current()) {
    // Clicks need an event system. If there is none, it goes on the clock's object rather than the
    // sheet, so it outlasts this sheet.
    if (SceneObject* o = clock_.Object()) o->AddComponent<EventSystem>();
  }
  SceneObject* root = SceneObject::Create("SandboxStoreSheet");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->sortingOrder = 2100;
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {540, 960};
  scaler->matchWidthOrHeight = 0.5f;
  root->AddComponent<GraphicRaycaster>();
  // If a scene change removed the sheet, sheetProduct_ would stay set with no button left to clear
  // it, and later purchases would fail as ExistingPurchasePending.
  SceneManager::DontDestroyOnLoad(root);
  sheet_.Reset(root);

  RectTransform* dim = RectTransform::Create("Dim", root);
  dim->StretchToParent();
  dim->gameObject().AddComponent<Image>()->color = {0, 0, 0, 0.55f};

  RectTransform* panel = RectTransform::Create("Sheet", root);
  // Stretched along the bottom edge: the width is the parent's less 16, which leaves 8 on either
  // side, and the panel sits 8 above the edge. On a canvas 540 wide it is 524 by 400.
  panel->anchorMin = {0, 0};
  panel->anchorMax = {1, 0};
  panel->pivot = {0.5f, 0};
  panel->sizeDelta = {-16, 400};
  panel->anchoredPosition = {0, 8};
  auto* back = panel->gameObject().AddComponent<Image>();
  back->sprite = AssetCache::LoadSprite("ui/panel.png");
  back->type = Image::Type::Sliced;
  SceneObject* p = &panel->gameObject();

  AddText(p, "Store", {480, 26}, {0, -30}, "Sandbox Store  ·  test purchase", 16,
          {0.45f, 0.43f, 0.5f, 1});
  AddText(p, "Title", {480, 40}, {0, -76}, product.metadata.localizedTitle, 30, kInk, true);
  AddText(p, "Description", {470, 54}, {0, -124}, product.metadata.localizedDescription, 18,
          {0.35f, 0.33f, 0.4f, 1});
  AddText(p, "Price", {480, 50}, {0, -186}, product.metadata.localizedPriceString, 38,
          {0.13f, 0.5f, 0.47f, 1}, true);
  AddText(p, "Note", {480, 24}, {0, -236}, "You will not be charged: this store is a sandbox.", 14,
          {0.5f, 0.48f, 0.55f, 1});
  // The buttons are 220 wide and placed 122 either side of the middle, which leaves a gap of 24
  // between them.
  AddButton(p, "Cancel", {-122, 46}, "ui/button_cream.png", "Cancel", kInk,
            [this] { CancelSheet(); });
  AddButton(p, "Buy", {122, 46}, "ui/button_teal.png", "Buy", kWhite, [this] { ConfirmSheet(); });
}

}  // namespace quill
