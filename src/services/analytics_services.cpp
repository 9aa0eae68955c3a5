/*
 * Resolves each service to the sink installed for it or, without one, to a local file sink made on
 * first use. The slots are shared by the whole process, so Install takes effect from each caller's
 * next lookup.
 */
#include "services/analytics_services.hpp"

#include "app/config/globals.hpp"
#include "platform/outside/analytics_sink_file.hpp"

namespace quill {
namespace {

struct Slot {
  explicit Slot(const char* name) : service(name) {}

  const char* service;
  AnalyticsSink* installed = nullptr;
  std::unique_ptr<AnalyticsSinkFile> local;

  AnalyticsSink& Get() {
    // An installed sink wins even if a local one exists. The local one is kept, so a later null
    // install goes on with the same object.
    if (installed) return *installed;
    if (!local) {
      local = std::make_unique<AnalyticsSinkFile>(service, [] { return Globals::GetGlobalTime(); });
    }
    return *local;
  }
};

Slot engineSlot{"engine"};
Slot metricsSlot{"metrics"};
Slot attributionSlot{"attribution"};
Slot socialSlot{"social"};

}  // namespace

AnalyticsSink& AnalyticsServices::Engine() {
  return engineSlot.Get();
}
AnalyticsSink& AnalyticsServices::Metrics() {
  return metricsSlot.Get();
}
AnalyticsSink& AnalyticsServices::Attribution() {
  return attributionSlot.Get();
}
AnalyticsSink& AnalyticsServices::Social() {
  return socialSlot.Get();
}

void AnalyticsServices::Install(AnalyticsSink* engine, AnalyticsSink* metrics,
                                AnalyticsSink* attribution, AnalyticsSink* social) {
  engineSlot.installed = engine;
  metricsSlot.installed = metrics;
  attributionSlot.installed = attribution;
  socialSlot.installed = social;
}

}  // namespace quill
