#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/math_types.hpp"
#include "platform/engine/single_instance.hpp"

namespace quill {

// Two reminders to come back, a day and a week after the game goes to the background (the first
// names the daily picture once the player has won one); coming back, or starting, takes them off
// the device again.
class LocalNotificationManager : public Component, public SingleInstance<LocalNotificationManager> {
 public:
  static constexpr double FirstDelayHours = 24;
  static constexpr double SecondDelayHours = 168;
  static constexpr const char* IconColorText = "#ff00ff";

  Color iconColor{0.5f, 0.5f, 0.5f, 1};

  void ScheduleCustom1();
  void ScheduleCustom2();

  // "#rrggbb" or "#rrggbbaa"; anything else leaves color as it is and answers false.
  static bool TryParseHtmlColor(const char* text, Color& color);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
};

}  // namespace quill
