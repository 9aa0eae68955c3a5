#include "platform/outside/local_notifications.hpp"

#include "platform/outside/outside_services.hpp"

namespace quill {

LocalNotifications& LocalNotifications::Instance() {
  return *OutsideServices::Installed().notifications;
}

}  // namespace quill
