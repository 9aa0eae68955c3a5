#include "scenes/loader_scene.hpp"

#include "app/data_base.hpp"
#include "app/helper_manager.hpp"
#include "app/localization.hpp"
#include "app/music.hpp"
#include "app/notifications/local_notification_manager.hpp"
#include "app/profile.hpp"
#include "app/sound.hpp"
#include "app/ui_manager.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/services/remote_config.hpp"
#include "services/analytics_manager.hpp"
#include "services/attribution_manager.hpp"
#include "services/metrics_manager.hpp"
#include "services/social_manager.hpp"

namespace quill {
namespace {

// Drives the start of a run until the full start-up sequence takes over: every manager of the
// run has woken by Start, so the profile can be loaded against the configuration; the profile
// is saved with time whenever the run may end (pause, quit).
class InterimLoader : public Component {
 protected:
  void Start() override {
    Log::Message("Loader started");
    Profile::Initialize();
    Profile::LoadProfile();
    // The free-hint timer runs on while the game is closed.
    if (HelperManager* timers = HelperManager::Instance()) timers->UpdateLongTimers();

    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->Initialize();

    if (RemoteConfig* remote = RemoteConfig::Instance()) remote->Fetch();
  }

  // The timers' manager saves with time on pause and quit, after closing its session; without
  // it the run still must not lose the profile.
  void OnApplicationPause(bool paused) override {
    if (paused && Profile::Instance() && !HelperManager::Instance()) Profile::Save(true);
  }

  void OnApplicationQuit() override {
    if (Profile::Instance() && !HelperManager::Instance()) Profile::Save(true);
  }
};

}  // namespace

void RegisterLoaderScene(Engine& engine) {
  engine.RegisterScene("Loader", [](Scene& scene) {
    SceneObject* root = scene.CreateRoot("Loader");
    SceneManager::DontDestroyOnLoad(root);
    // The long-lived managers of the run. The configuration holder comes first: everything
    // after it may read configuration when it wakes.
    root->AddComponent<DataBase>();
    // Before the other managers, so the profile exists by the time their Start runs.
    root->AddComponent<InterimLoader>();
    root->AddComponent<Localization>();
    root->AddComponent<HelperManager>();
    root->AddComponent<UIManager>();
    root->AddComponent<AnalyticsManager>();
    root->AddComponent<MetricsManager>();
    root->AddComponent<AttributionManager>();
    root->AddComponent<SocialManager>();

    // Audio and reminders. Music reads the profile's setting when it starts, after the
    // interim loader has loaded the profile.
    root->AddComponent<Sound>();
    root->AddComponent<Music>();
    root->AddComponent<LocalNotificationManager>();

    // Managers still to come (ads, purchases) join here, on this kept object.
  });
}

}  // namespace quill
