#pragma once

#include <string>
#include <utility>

#include "app/profile/profile.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/outside/analytics_sink_recording.hpp"
#include "platform/outside/outside_services.hpp"
#include "services/analytics_manager.hpp"
#include "services/attribution_manager.hpp"
#include "services/metrics_manager.hpp"
#include "services/social_manager.hpp"

namespace quill::test {

// Installs the four recording sinks as the analytics services (the others stay local).
inline void InstallAnalytics(AnalyticsSinkRecording& engine, AnalyticsSinkRecording& metrics,
                             AnalyticsSinkRecording& attribution, AnalyticsSinkRecording& social) {
  OutsideServices::Install({.engineAnalytics = &engine,
                            .metrics = &metrics,
                            .attribution = &attribution,
                            .social = &social});
}

// The four services recorded in memory and the adapters on one object, as the start-up scene
// holds them. Needs a running engine; puts the local services back when it ends.
struct AnalyticsRig {
  explicit AnalyticsRig(bool subscribe = true, bool socialReady = true) {
    InstallAnalytics(engine, metrics, attribution, social);
    SceneObject* object = SceneObject::Create("Analytics");
    manager = object->AddComponent<AnalyticsManager>();
    object->AddComponent<MetricsManager>();
    attributionManager = object->AddComponent<AttributionManager>();
    socialManager = object->AddComponent<SocialManager>();
    if (socialReady) {
      socialManager->Initialize();
      social.entries.clear();  // the activation report
    }
    if (subscribe) manager->Initialize();
  }
  // The adapters may outlive the rig until the engine ends; they must not reach the local files.
  ~AnalyticsRig() {
    CustomAnalytics::LogEvent.Remove(manager, &AnalyticsManager::EventHandler);
    Profile::LevelChangedEvent.Remove(manager, &AnalyticsManager::LevelChangedHandler);
    Profile::LevelChangedEvent.Remove(attributionManager, &AttributionManager::LevelChangedHandler);
    OutsideServices::Install({});
  }
  AnalyticsRig(const AnalyticsRig&) = delete;
  AnalyticsRig& operator=(const AnalyticsRig&) = delete;

  AnalyticsSinkRecording engine, metrics, attribution, social;
  AnalyticsManager* manager = nullptr;
  AttributionManager* attributionManager = nullptr;
  SocialManager* socialManager = nullptr;
};

inline AnalyticsSink::Params P(std::initializer_list<std::pair<std::string, std::string>> items) {
  return AnalyticsSink::Params(items);
}

}  // namespace quill::test
