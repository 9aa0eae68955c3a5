#include "app/notifications/local_notification_manager.hpp"

#include <cstdio>
#include <cstring>
#include <limits>

#include "app/localization/localization.hpp"
#include "app/profile/profile.hpp"
#include "platform/engine/random.hpp"
#include "platform/outside/local_notifications.hpp"

namespace quill {
namespace {

LocalNotification Reminder(StringName message, double delayHours, const Color& iconColor) {
  LocalNotification n;
  // The id is drawn at random and not kept, so a reminder cannot be withdrawn by id later; the
  // manager relies on CancelAll instead.
  n.Id = Random::Range(0, std::numeric_limits<int>::max());
  n.DelaySeconds = delayHours * 3600;
  n.Title = Localization::Get(StringName::FriendHelpSubject);
  n.Message = Localization::Get(message);
  n.Ticker = "Ticker";
  n.Sound = true;
  n.Vibrate = true;
  n.Light = true;
  n.SmallIcon = "icon_heart";
  n.SmallIconColor = iconColor;
  n.LargeIcon = "app_icon";
  return n;
}

}  // namespace

bool LocalNotificationManager::TryParseHtmlColor(const char* text, Color& color) {
  const size_t length = text ? std::strlen(text) : 0;
  if (length != 7 && length != 9) return false;
  if (text[0] != '#') return false;
  unsigned channels[4] = {0, 0, 0, 255};
  // Each pass reads two characters after the '#': "#ff00ff" has (7 - 1) / 2 = 3 pairs, giving 255,
  // 0, 255, and alpha keeps its preset 255. The color is written only after the last pair, so a
  // failure midway leaves it untouched.
  for (size_t i = 0; i < (length - 1) / 2; ++i) {
    char pair[3] = {text[1 + 2 * i], text[2 + 2 * i], 0};
    char* end = nullptr;
    const unsigned long value = std::strtoul(pair, &end, 16);
    if (end != pair + 2) return false;
    channels[i] = static_cast<unsigned>(value);
  }
  color = {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
  return true;
}

void LocalNotificationManager::Awake() {
  if (!ClaimSoleInstance("LocalNotificationManager")) return;
  TryParseHtmlColor(IconColorText, iconColor);
  // Reminders left from the last run are stale now that the player is here.
  LocalNotifications::Instance().CancelAll();
}

void LocalNotificationManager::OnDestroy() {
  ReleaseInstance();
}

void LocalNotificationManager::OnApplicationPause(bool paused) {
  // Runs in both directions: on resume it clears the pending reminders, and on pause it keeps a
  // repeated pause from stacking a second pair.
  LocalNotifications::Instance().CancelAll();
  if (!paused) return;
  ScheduleCustom1();
  ScheduleCustom2();
}

void LocalNotificationManager::ScheduleCustom1() {
  // A day later, at the hour the player was just playing, a new daily picture is out: a player
  // who has played one is reminded of it by name. A window can lose focus while it opens, before
  // the profile is read: that pause knows no daily player.
  const bool dailyPlayer = Profile::Instance() && Profile::Data().DailyLastDay != 0;
  LocalNotifications::Instance().Schedule(
      Reminder(dailyPlayer ? StringName::DailyReminder : StringName::LocalPush1, FirstDelayHours,
               iconColor));
}

void LocalNotificationManager::ScheduleCustom2() {
  LocalNotifications::Instance().Schedule(
      Reminder(StringName::LocalPush2, SecondDelayHours, iconColor));
}

}  // namespace quill
