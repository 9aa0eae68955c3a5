#pragma once

#include "platform/outside/analytics_sink.hpp"

namespace quill {

// The four analytics services the adapters talk to, as installed (OutsideServices): by
// default the local files of the data directory.
class AnalyticsServices {
 public:
  static AnalyticsSink& Engine();
  static AnalyticsSink& Metrics();
  static AnalyticsSink& Attribution();
  static AnalyticsSink& Social();
};

}  // namespace quill
