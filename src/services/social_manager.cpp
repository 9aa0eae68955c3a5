/*
 * Guards the social sink behind Initialized_. Start initialises the adapter and reports the app's
 * activation; later events then pass through LogAppEvent, which drops them while the flag is
 * unset.
 */
#include "services/social_manager.hpp"

#include "platform/engine/numbers.hpp"
#include "services/analytics_services.hpp"

namespace quill {

void SocialManager::Awake() {
  if (!ClaimSoleInstance("SocialManager")) return;
}

void SocialManager::Start() {
  Initialize();
}

void SocialManager::OnDestroy() {
  ReleaseInstance();
}

void SocialManager::Initialize() {
  if (Initialized_) return;
  // The local service is ready as soon as it is asked.
  Initialized_ = true;
  ActivateApp();
}

void SocialManager::OnApplicationPause(bool paused) {
  // Coming back from a pause counts as another activation, but not before Initialize, which
  // reports the first one itself.
  if (!paused && Initialized_) ActivateApp();
}

void SocialManager::ActivateApp() {
  AnalyticsServices::Social().LogEvent("activate_app", {});
}

void SocialManager::LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                                const AnalyticsSink::Params& parameters) {
  if (!Initialized_) return;
  if (!valueToSum) {
    AnalyticsServices::Social().LogEvent(logEvent, parameters);
    return;
  }
  // The caller's parameters are const, so the value is appended to a copy and comes last.
  AnalyticsSink::Params withValue = parameters;
  withValue.emplace_back("value_to_sum", FormatShortest(*valueToSum));
  AnalyticsServices::Social().LogEvent(logEvent, withValue);
}

}  // namespace quill
