#pragma once

#include <memory>

#include "platform/outside/analytics_sink.hpp"

namespace quill {

// The four analytics services the adapters talk to. Until something installs others they are
// the local files of the data directory, stamped with the global time.
class AnalyticsServices {
 public:
  static AnalyticsSink& Engine();
  static AnalyticsSink& Metrics();
  static AnalyticsSink& Attribution();
  static AnalyticsSink& Social();

  // Null puts the local file back. The caller keeps the services alive while installed.
  static void Install(AnalyticsSink* engine, AnalyticsSink* metrics, AnalyticsSink* attribution,
                      AnalyticsSink* social);
  static void InstallLocal() { Install(nullptr, nullptr, nullptr, nullptr); }
};

}  // namespace quill
