/*
 * Turns an ad event into name-value pairs and hands it to CustomAnalytics, so it goes the same way
 * as other events.
 */
#include "services/ads_analytics.hpp"

#include "app/analytics/custom_analytics.hpp"

namespace quill {

void AdsAnalytics::LogAds(const std::string& eventName, const std::string& network,
                          const std::string& placement, const std::string& result,
                          const std::string& type) {
  CustomAnalytics::Log(
      eventName, {"network", network, "placement", placement, "result", result, "ad_type", type});
}

}  // namespace quill
