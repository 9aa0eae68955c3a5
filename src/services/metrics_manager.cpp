/*
 * Passes profile attributes and purchases on to the metrics sink. A purchase is copied into a
 * revenue record, and its receipt, if there is one, is unpacked into signed data and signature
 * before the record is logged.
 */
#include "services/metrics_manager.hpp"

#include <nlohmann/json.hpp>

#include "platform/engine/log.hpp"
#include "services/analytics_services.hpp"

namespace quill {
namespace {

// The receipt holds its payload as JSON text inside JSON; the service wants the payload's
// signed data and signature.
bool ReadReceipt(const std::string& receipt, AnalyticsSink::Revenue& revenue) {
  // Malformed text, a key missing from at() and a value that is not a string all throw types
  // derived from json::exception, so one catch covers them.
  try {
    const nlohmann::json outer = nlohmann::json::parse(receipt);
    const nlohmann::json payload = nlohmann::json::parse(outer.at("Payload").get<std::string>());
    revenue.ReceiptData = payload.at("json").get<std::string>();
    revenue.ReceiptSignature = payload.at("signature").get<std::string>();
    return true;
  } catch (const nlohmann::json::exception& e) {
    Log::Warning(std::string("Revenue receipt not read: ") + e.what());
    return false;
  }
}

}  // namespace

void MetricsManager::Awake() {
  if (!ClaimSoleInstance("MetricsManager")) return;
}

void MetricsManager::OnDestroy() {
  ReleaseInstance();
}

void MetricsManager::ReportUserProfileUpdate(const std::string& key, double value) {
  AnalyticsServices::Metrics().SetProfileAttribute(key, value);
}

void MetricsManager::ReportUserProfileUpdate(const std::string& key, const std::string& value) {
  AnalyticsServices::Metrics().SetProfileAttribute(key, std::string_view(value));
}

void MetricsManager::ReportRevenue(const Product& product) {
  AnalyticsSink::Revenue revenue;
  revenue.Price = product.LocalizedPrice;
  revenue.Currency = product.IsoCurrencyCode;
  revenue.ProductId = product.StoreId;
  if (!product.Receipt.empty() && !ReadReceipt(product.Receipt, revenue)) {
    // ReadReceipt stores the data before it looks for the signature, so a failure can leave half a
    // receipt; clearing both sends it whole or not at all.
    revenue.ReceiptData.clear();
    revenue.ReceiptSignature.clear();
  }
  AnalyticsServices::Metrics().LogRevenue(revenue);
}

}  // namespace quill
