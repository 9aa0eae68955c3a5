#pragma once

#include <functional>

#include "platform/outside/ads_service_local.hpp"
#include "platform/outside/analytics_sink_file.hpp"
#include "platform/outside/local_notifications_file.hpp"
#include "platform/outside/outside_services.hpp"
#include "platform/outside/remote_config_file.hpp"
#include "platform/outside/share_service_local.hpp"
#include "platform/outside/store_service_sandbox.hpp"

namespace quill {

// The local stand-ins of every outside service, real enough to play: house ads, the sandbox
// store, analytics files in the data directory stamped by clock, remote values from a file,
// the notification schedule file and the clipboard share sheet.
class LocalServices {
 public:
  LocalServices(AdsMode adsMode, StoreMode storeMode, std::function<double()> clock);
  LocalServices(const LocalServices&) = delete;
  LocalServices& operator=(const LocalServices&) = delete;

  RemoteConfigFile& remoteConfig() { return remoteConfig_; }

  // All of them; withRemoteConfig false leaves the remote configuration out (nothing to
  // announce, the authored values stand).
  OutsideServices Record(bool withRemoteConfig = true);

 private:
  LocalAdsService ads_;
  SandboxStore store_;
  AnalyticsSinkFile engine_;
  AnalyticsSinkFile metrics_;
  AnalyticsSinkFile attribution_;
  AnalyticsSinkFile social_;
  RemoteConfigFile remoteConfig_;
  LocalNotificationsFile notifications_;
  LocalShareService share_;
};

}  // namespace quill
