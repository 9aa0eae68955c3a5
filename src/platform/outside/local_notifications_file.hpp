#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/date_time.hpp"
#include "platform/outside/local_notifications.hpp"

namespace quill {

// The local stand-in for the notification service: the pending schedule lives in
// notifications.json in the data directory, rewritten whole (temporary file, then rename) on
// every change, so it is what a device would still show after the game has closed:
//   {"pending": [{"id", "fire_at" (local ISO time), "title", "message", "ticker", "sound",
//                 "vibrate", "light", "small_icon", "small_icon_color" ("#rrggbbaa"),
//                 "large_icon"}, ...]}
// A file that cannot be read counts as an empty schedule and is logged.
class LocalNotificationsFile : public LocalNotifications {
 public:
  struct Pending {
    LocalNotification notification;
    DateTime fireAt;
  };

  void CancelAll() override;
  void Schedule(const LocalNotification& notification) override;

  std::vector<Pending> PendingNotifications() const;
  static std::filesystem::path FilePath();

 private:
  void Write(const std::vector<Pending>& pending);
};

}  // namespace quill
