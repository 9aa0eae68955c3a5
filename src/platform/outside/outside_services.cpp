#include "platform/outside/outside_services.hpp"

#include <memory>

#include "platform/engine/device.hpp"
#include "platform/outside/local_services.hpp"

namespace quill {
namespace {

OutsideServices installed;
// installed with its empty slots filled, once per change.
OutsideServices resolved;
bool resolvedStale = true;

// The stand-ins of a process that installed nothing (tests, tools), made on first use. Their
// analytics lines are stamped with the device's local time; the game installs its own clock.
LocalServices& Fallback() {
  static LocalServices local(AdsMode::Fill, StoreMode::Ok,
                             [] { return Device::LocalNow().seconds; });
  return local;
}

template <typename T>
T* Or(T* chosen, T*(OutsideServices::*slot)) {
  if (chosen) return chosen;
  static OutsideServices fallback = Fallback().Record(false);
  return fallback.*slot;
}

}  // namespace

void OutsideServices::Install(const OutsideServices& services) {
  installed = services;
  resolvedStale = true;
}

void OutsideServices::Withdraw(const RemoteConfig* service) {
  if (installed.remoteConfig != service) return;
  installed.remoteConfig = nullptr;
  resolvedStale = true;
}

const OutsideServices& OutsideServices::Installed() {
  if (!resolvedStale) return resolved;
  OutsideServices& r = resolved;
  r = installed;
  r.ads = Or(r.ads, &OutsideServices::ads);
  r.store = Or(r.store, &OutsideServices::store);
  r.engineAnalytics = Or(r.engineAnalytics, &OutsideServices::engineAnalytics);
  r.metrics = Or(r.metrics, &OutsideServices::metrics);
  r.attribution = Or(r.attribution, &OutsideServices::attribution);
  r.social = Or(r.social, &OutsideServices::social);
  r.notifications = Or(r.notifications, &OutsideServices::notifications);
  r.share = Or(r.share, &OutsideServices::share);
  resolvedStale = false;
  return r;
}

}  // namespace quill
