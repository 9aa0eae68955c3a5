/*
 * Hands out the installed service through a non-owning pointer, or else a file-backed one built on
 * the first call that needs it.
 */
#include "platform/outside/local_notifications.hpp"

#include "platform/outside/local_notifications_file.hpp"

namespace quill {
namespace {

LocalNotifications* installed = nullptr;

}  // namespace

LocalNotifications& LocalNotifications::Instance() {
  if (installed) return *installed;
  static LocalNotificationsFile local;
  return local;
}

void LocalNotifications::SetInstance(LocalNotifications* service) {
  installed = service;
}

}  // namespace quill
