// The store receipt reader: any text as the receipt of a delivered purchase must be reported
// as revenue (with or without its receipt) and never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/outside/analytics_sink_recording.hpp"
#include "platform/outside/outside_services.hpp"
#include "services/metrics_manager.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static quill::Engine engine;
  static quill::AnalyticsSinkRecording sinks[4];
  static quill::MetricsManager* metrics = [] {
    quill::OutsideServices::Install({.engineAnalytics = &sinks[0],
                                     .metrics = &sinks[1],
                                     .attribution = &sinks[2],
                                     .social = &sinks[3]});
    return quill::SceneObject::Create("Metrics")->AddComponent<quill::MetricsManager>();
  }();
  quill::MetricsManager::Product product;
  product.LocalizedPrice = 0.99;
  product.IsoCurrencyCode = "USD";
  product.StoreId = "quillmere.hint_pack_1";
  product.Receipt.assign(reinterpret_cast<const char*>(data), size);
  metrics->ReportRevenue(product);
  sinks[1].entries.clear();
  return 0;
}
