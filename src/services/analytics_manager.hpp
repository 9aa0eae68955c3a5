#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/single_instance.hpp"
#include "platform/outside/analytics_sink.hpp"
#include "app/analytics/custom_analytics.hpp"

namespace quill {

// Fans the game's events out to the engine analytics, the metrics service and the social
// service, each with the player's level and whether every level is done. Also builds the few
// events of its own: game start, test segment and level reached.
class AnalyticsManager : public Component, public SingleInstance<AnalyticsManager> {
 public:
  // Segment bounds of a uniform draw in [0, 1]: A up to the first, C above the second.
  static constexpr float SegmentA = 0.33333334f;
  static constexpr float SegmentC = 0.6666667f;

  // Attaches to the profile's level changes and to CustomAnalytics; a second call does nothing.
  void Initialize();
  // Reports the game start, then draws the test segment if the profile has none yet.
  void OnGameStart();

  void EventHandler(const std::string& eventName, const CustomAnalytics::Arguments& arguments);
  void LevelChangedHandler(int level);

  // Pairs of an argument list as the services get them: an odd last name gets "", a repeated
  // name keeps its first place and takes the later value.
  static AnalyticsSink::Params ToParams(const CustomAnalytics::Arguments& arguments);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The same event to social, engine and metrics, in this order.
  static void SendToAll(const std::string& eventName, const AnalyticsSink::Params& params);

  bool Subscribed_ = false;
};

}  // namespace quill
