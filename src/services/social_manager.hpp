#pragma once

#include <optional>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/single_instance.hpp"
#include "platform/outside/analytics_sink.hpp"

namespace quill {

// Adapter of the social network's app events. Nothing reaches the service before Initialize
// has completed; the adapter initialises it itself before its first frame, so a run's events
// from the first frame on are kept.
class SocialManager : public Component, public SingleInstance<SocialManager> {
 public:
  // Initialises the service; on completion the app's activation is reported.
  void Initialize();
  bool IsInitialized() const { return Initialized_; }
  // Dropped while the service is not initialised. The game never passes a value to sum.
  void LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                   const AnalyticsSink::Params& parameters);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void ActivateApp();

  bool Initialized_ = false;
};

}  // namespace quill
