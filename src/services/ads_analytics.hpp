#pragma once

#include <string>

namespace quill {

// Advertising events, sent through CustomAnalytics with its guards.
class AdsAnalytics {
 public:
  // Parameters "network", "placement", "result", "ad_type", in this order.
  static void LogAds(const std::string& eventName, const std::string& network,
                     const std::string& placement, const std::string& result,
                     const std::string& type);
};

}  // namespace quill
