/*
 * Fetches a sink from the installed OutsideServices on each call and dereferences it directly, so
 * it must be installed before its accessor is used.
 */
#include "services/analytics_services.hpp"

#include "platform/outside/outside_services.hpp"

namespace quill {

AnalyticsSink& AnalyticsServices::Engine() {
  return *OutsideServices::Installed().engineAnalytics;
}
AnalyticsSink& AnalyticsServices::Metrics() {
  return *OutsideServices::Installed().metrics;
}
AnalyticsSink& AnalyticsServices::Attribution() {
  return *OutsideServices::Installed().attribution;
}
AnalyticsSink& AnalyticsServices::Social() {
  return *OutsideServices::Installed().social;
}

}  // namespace quill
