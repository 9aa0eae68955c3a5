#include "flow/loader.hpp"

#include <cstdint>
#include <string>

#include "app/analytics/custom_analytics.hpp"
#include "app/config/globals.hpp"
#include "app/profile/profile.hpp"
#include "app/timers/helper_manager.hpp"
#include "flow/game_api.hpp"
#include "monetisation/ads_config.hpp"
#include "monetisation/purshase_manager.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "platform/outside/ads_service.hpp"
#include "platform/outside/remote_config.hpp"
#include "services/analytics_manager.hpp"
#include "services/attribution_manager.hpp"
#include "services/metrics_manager.hpp"
#include "services/social_manager.hpp"

namespace quill {

void Loader::Awake() {
  Device::SetTargetFrameRate(60);
  Globals::MeasureScreen();
  // A phone hides its system bars; a desktop window keeps the size its player chose (F11
  // switches), since a portrait game stretched over a landscape monitor helps nobody.
  if (!Device::IsDesktop()) Device::SetFullScreen(true);
  if (SeedFromClock) Random::InitState(static_cast<uint32_t>(Device::LocalNow().Second()));
  // The ads manager hooks the service's "initialised" itself when it wakes, beside this.
}

void Loader::Start() {
  Log::Message("Loader started");
  Profile::Initialize();
  Profile::LoadProfile();

  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->Initialize();
  // The social service keeps events only once it is initialised: it must be before the timers
  // start the first session, whose "start_session" goes to every service.
  if (SocialManager* social = SocialManager::Instance()) social->Initialize();
  if (RemoteConfig* remote = RemoteConfig::Instance()) remote->Fetch();

  AdsService::Instance()->SetSdkKey(AdsConfig::sdkKey());
  AdsService::Instance()->Initialize();
  if (PurshaseManager* purchases = PurshaseManager::Instance()) purchases->InitializePurchasing();

  LoadGame();
}

void Loader::LoadGame() {
  // The pictures ship with the game; the request is made for the store's delivery service and
  // nothing waits for it.
  Log::Message("Asset pack \"locations\" requested");
  if (HelperManager* timers = HelperManager::Instance()) timers->UpdateLongTimers();
  if (AttributionManager* attribution = AttributionManager::Instance()) attribution->Subsribe();
  if (!Profile::Data().IsFirstStart) FirstStart();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->OnGameStart();

  GameAPI* game = GameAPI::Instance();
  if (!game) Log::Error("Loader: no GameAPI, no level can start");
  if ((!game || !game->OnPlay()) && NoLevelHandler) NoLevelHandler();
}

void Loader::FirstStart() {
  const std::string region = Device::systemLanguage();
  Profile::Data().Region = region;
  CustomAnalytics::Log("first_start", "user_locale", region);
  if (MetricsManager* metrics = MetricsManager::Instance())
    metrics->ReportUserProfileUpdate("region", region);
  Profile::Data().IsFirstStart = true;
  Profile::Save(false);
}

void Loader::OnApplicationPause(bool paused) {
  if (paused && Profile::Instance() && !HelperManager::Instance()) Profile::Save(true);
}

void Loader::OnApplicationQuit() {
  if (Profile::Instance() && !HelperManager::Instance()) Profile::Save(true);
}

}  // namespace quill
