/*
 * Listens to the profile's level changes and sends one event to the attribution sink when the
 * milestone is reported. Nothing arrives until Subsribe has been called; OnDestroy detaches again.
 */
#include "services/attribution_manager.hpp"

#include <string>

#include "app/profile/profile.hpp"
#include "services/analytics_services.hpp"

namespace quill {

void AttributionManager::Awake() {
  if (!ClaimSoleInstance("AttributionManager")) return;
}

void AttributionManager::OnDestroy() {
  if (!OwnsInstance()) return;
  if (Subscribed_)
    Profile::LevelChangedEvent.Remove(this, &AttributionManager::LevelChangedHandler);
  Subscribed_ = false;
  ReleaseInstance();
}

void AttributionManager::Subsribe() {
  if (Subscribed_) return;
  Subscribed_ = true;
  Profile::LevelChangedEvent.Add(this, &AttributionManager::LevelChangedHandler);
}

void AttributionManager::LevelChangedHandler(int level) {
  // An exact match, not a threshold: levels 3 and 5 send nothing.
  if (level != MilestoneLevel) return;
  AnalyticsServices::Attribution().LogEvent("af_level_achieved",
                                            {{"af_level", std::to_string(MilestoneLevel)}});
}

}  // namespace quill
