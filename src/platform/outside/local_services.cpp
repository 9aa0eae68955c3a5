#include "platform/outside/local_services.hpp"

#include <utility>

namespace quill {

LocalServices::LocalServices(AdsMode adsMode, StoreMode storeMode, std::function<double()> clock)
    : ads_(adsMode),
      store_(storeMode),
      engine_("engine", clock),
      metrics_("metrics", clock),
      attribution_("attribution", clock),
      social_("social", std::move(clock)) {}

OutsideServices LocalServices::Record(bool withRemoteConfig) {
  OutsideServices r;
  r.ads = &ads_;
  r.store = &store_;
  r.engineAnalytics = &engine_;
  r.metrics = &metrics_;
  r.attribution = &attribution_;
  r.social = &social_;
  r.remoteConfig = withRemoteConfig ? &remoteConfig_ : nullptr;
  r.notifications = &notifications_;
  r.share = &share_;
  return r;
}

}  // namespace quill
