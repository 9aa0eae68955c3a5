/*
 * Turns events raised through CustomAnalytics and level changes of the profile into calls on the
 * analytics sinks. A handler turns its input into named parameters, adds the player's state where
 * needed, and either passes the result to SendToAll or addresses the sinks itself when their
 * payloads differ. Initialize attaches both handlers and OnDestroy detaches them, with Subscribed_
 * keeping the two in step. Without a profile instance the handlers send nothing.
 */
#include "services/analytics_manager.hpp"

#include <algorithm>

#include "app/profile/profile.hpp"
#include "platform/engine/random.hpp"
#include "services/analytics_services.hpp"
#include "services/metrics_manager.hpp"
#include "services/social_manager.hpp"

namespace quill {
namespace {

// Overwrites in place, so names stay unique and keep their order: setting "level" to "7" in
// {level: 3, x: 1} gives {level: 7, x: 1}.
void SetParam(AnalyticsSink::Params& params, const std::string& name, std::string value) {
  auto it =
      std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == name; });
  if (it != params.end()) {
    it->second = std::move(value);
  } else {
    params.emplace_back(name, std::move(value));
  }
}

void SendToSocial(const std::string& eventName, const AnalyticsSink::Params& params) {
  if (SocialManager* social = SocialManager::Instance()) social->LogAppEvent(eventName, {}, params);
}

}  // namespace

void AnalyticsManager::Awake() {
  if (!ClaimSoleInstance("AnalyticsManager")) return;
}

void AnalyticsManager::OnDestroy() {
  if (!OwnsInstance()) return;
  if (Subscribed_) {
    Profile::LevelChangedEvent.Remove(this, &AnalyticsManager::LevelChangedHandler);
    CustomAnalytics::LogEvent.Remove(this, &AnalyticsManager::EventHandler);
    Subscribed_ = false;
  }
  ReleaseInstance();
}

void AnalyticsManager::Initialize() {
  if (Subscribed_) return;
  Subscribed_ = true;
  Profile::LevelChangedEvent.Add(this, &AnalyticsManager::LevelChangedHandler);
  CustomAnalytics::LogEvent.Add(this, &AnalyticsManager::EventHandler);
}

AnalyticsSink::Params AnalyticsManager::ToParams(const CustomAnalytics::Arguments& arguments) {
  AnalyticsSink::Params params;
  // Steps over name and value together: {"a", "1", "b"} gives a = "1" and b = "".
  for (size_t i = 0; i < arguments.size(); i += 2) {
    SetParam(params, arguments[i], i + 1 < arguments.size() ? arguments[i + 1] : std::string{});
  }
  return params;
}

void AnalyticsManager::SendToAll(const std::string& eventName,
                                 const AnalyticsSink::Params& params) {
  SendToSocial(eventName, params);
  AnalyticsServices::Engine().LogEvent(eventName, params);
  AnalyticsServices::Metrics().LogEvent(eventName, params);
}

void AnalyticsManager::EventHandler(const std::string& eventName,
                                    const CustomAnalytics::Arguments& arguments) {
  if (!Profile::Instance()) return;
  AnalyticsSink::Params params = ToParams(arguments);
  // Set after the arguments, so the profile's values replace arguments of the same name.
  SetParam(params, "level", std::to_string(Profile::Data().Level));
  SetParam(params, "all_levels_completed", Profile::IsAllLevelCompleted() ? "True" : "False");
  SendToAll(eventName, params);
  AnalyticsServices::Metrics().Flush();
}

void AnalyticsManager::OnGameStart() {
  if (!Profile::Instance()) return;
  SendToAll("game_start", {{"level", std::to_string(Profile::Data().Level)}});

  // A stored segment ends the call here, so a profile keeps the segment it first drew.
  if (!Profile::Data().Segment.empty()) return;
  const float r = Random::Value();
  // Both bounds belong to the lower segment: 0.5 fails both tests and gives B, and a draw equal to
  // SegmentC is B too.
  const std::string segment = r <= SegmentA ? "A" : r > SegmentC ? "C" : "B";
  Profile::Data().Segment = segment;
  Profile::Save(false);
  if (MetricsManager* metrics = MetricsManager::Instance()) {
    metrics->ReportUserProfileUpdate("segment", segment);
  }
  SendToAll("user_property", {{"segment", segment}});
}

void AnalyticsManager::LevelChangedHandler(int level) {
  if (!Profile::Instance()) return;
  const int profileLevel = Profile::Data().Level;
  // Social gets its own event name with the level read from the profile; the engine and metrics
  // sinks get the level carried by the event.
  SendToSocial("fb_mobile_level_achieved", {{"fb_level", std::to_string(profileLevel)}});
  const AnalyticsSink::Params levelParams{{"level", std::to_string(level)}};
  AnalyticsServices::Engine().LogEvent("level", levelParams);
  AnalyticsServices::Metrics().LogEvent("level", levelParams);
  if (MetricsManager* metrics = MetricsManager::Instance()) {
    metrics->ReportUserProfileUpdate("level", static_cast<double>(profileLevel));
  }
}

}  // namespace quill
