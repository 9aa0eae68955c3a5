#pragma once

namespace quill {

class AdsService;
class AnalyticsSink;
class LocalNotifications;
class RemoteConfig;
class ShareService;
class StoreService;

// Every outside service the game talks to, in one record that the executable (or a test) fills
// and installs before the game starts; the game reaches each service through its interface's
// Instance() only. A slot left empty is served by the local implementation (LocalServices),
// made on first use, except the remote configuration: without one the authored configuration
// stands. The installer keeps what it installs alive while it is installed.
struct OutsideServices {
  AdsService* ads = nullptr;
  StoreService* store = nullptr;
  // The four analytics services: the engine's, product metrics, install attribution, the
  // social network's app events.
  AnalyticsSink* engineAnalytics = nullptr;
  AnalyticsSink* metrics = nullptr;
  AnalyticsSink* attribution = nullptr;
  AnalyticsSink* social = nullptr;
  RemoteConfig* remoteConfig = nullptr;
  LocalNotifications* notifications = nullptr;
  ShareService* share = nullptr;

  // Replaces the installed record; an empty one puts every local service back.
  static void Install(const OutsideServices& services);
  // Takes a remote configuration going away out of the record, if it is installed.
  static void Withdraw(const RemoteConfig* service);
  // What the game talks to now: the installed services, the local ones in the empty slots.
  // Every interface's Instance() asks it, so it is worked out once per Install or Withdraw;
  // the record stays valid until the next of them.
  static const OutsideServices& Installed();
};

}  // namespace quill
