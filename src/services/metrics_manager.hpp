#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/single_instance.hpp"

namespace quill {

// Adapter of the metrics service for what only it receives: attributes of the player's profile
// and revenue. Its events come from AnalyticsManager.
class MetricsManager : public Component, public SingleInstance<MetricsManager> {
 public:
  // A delivered purchase as the store describes it.
  struct Product {
    double LocalizedPrice = 0;
    std::string IsoCurrencyCode;
    std::string StoreId;
    // The store's receipt as JSON text ({"Store", "TransactionID", "Payload"}); empty if none.
    std::string Receipt;
  };

  void ReportUserProfileUpdate(const std::string& key, double value);
  void ReportUserProfileUpdate(const std::string& key, const std::string& value);
  // A receipt that cannot be read is logged; the revenue goes out without it.
  void ReportRevenue(const Product& product);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
};

}  // namespace quill
