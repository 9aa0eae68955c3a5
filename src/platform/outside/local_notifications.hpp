#pragma once

#include <string>

#include "platform/engine/math_types.hpp"

namespace quill {

// One notification for the device to show later, as the game asks for it.
struct LocalNotification {
  int Id = 0;
  double DelaySeconds = 0;
  std::string Title;
  std::string Message;
  std::string Ticker;
  bool Sound = true;
  bool Vibrate = true;
  bool Light = true;
  // Icon resources of the application package.
  std::string SmallIcon;
  Color SmallIconColor{0.5f, 0.5f, 0.5f, 1};
  std::string LargeIcon;
};

// The device's local-notification service: it shows scheduled notifications when they fall due,
// whether or not the game is running.
//
// Contract:
// - Schedule() adds one notification due DelaySeconds after the call, by the device's local
//   clock; CancelAll() removes every pending notification of this app. Both take effect at once
//   and survive the game's process ending.
// - Ids are the caller's; the service does not check them for uniqueness.
// - Neither call fails visibly: a service that cannot keep the schedule logs why and drops the
//   request.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  virtual void CancelAll() = 0;
  virtual void Schedule(const LocalNotification& notification) = 0;

  // The installed service (OutsideServices), or the local one of the data directory.
  static LocalNotifications& Instance();
};

}  // namespace quill
