#include "scenes/loader_scene.hpp"

#include "app/audio/music.hpp"
#include "app/audio/sound.hpp"
#include "app/config/data_base.hpp"
#include "app/input/ui_manager.hpp"
#include "app/localization/localization.hpp"
#include "app/notifications/local_notification_manager.hpp"
#include "app/profile/profile.hpp"
#include "app/timers/helper_manager.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/storage.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/outside/remote_config.hpp"
#include "services/analytics_manager.hpp"
#include "services/attribution_manager.hpp"
#include "services/metrics_manager.hpp"
#include "services/social_manager.hpp"
#include "monetisation/ads_config.hpp"
#include "monetisation/ads_manager.hpp"
#include "monetisation/purshase_manager.hpp"
#include "platform/outside/ads_service.hpp"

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

    // The ads manager hooked the service's "initialised" when it woke.
    AdsService::Instance()->SetSdkKey(AdsConfig::sdkKey());
    AdsService::Instance()->Initialize();
    if (PurshaseManager* purchases = PurshaseManager::Instance()) purchases->InitializePurchasing();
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

// Tells the player, once per run, that progress is not being saved (the store could not be
// read, or its damaged file could not be copied aside). Goes away after a few seconds or when
// the panel is tapped.
class SavingOffNotice : public Component {
 public:
  static constexpr float kSeconds = 6;
  RectTransform* panel = nullptr;

 protected:
  void Update() override {
    shown_ += Time::unscaledDeltaTime();
    bool tapped = false;
    // Events rather than pointer states: a tap may go down and up within one frame.
    for (const InputEvent& e : Input::FrameEvents()) {
      const bool down = e.kind == InputEvent::Kind::PointerDown;
      if (down && panel && panel->ContainsScreenPoint(e.position)) tapped = true;
    }
    if (shown_ >= kSeconds || tapped) SceneObject::Destroy(&gameObject());
  }

 private:
  float shown_ = 0;
};

Text* AddNoticeText(SceneObject* parent, const std::string& name, const std::string& text,
                    float size, float top, float height) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {-36, height};
  rt->anchoredPosition = {0, -top};
  auto* t = rt->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = {0.22f, 0.2f, 0.27f, 1};
  t->raycastTarget = false;
  return t;
}

void ShowSavingOffNotice(Scene& scene) {
  SceneObject* root = scene.CreateRoot("SavingOffNotice");
  root->AddComponent<RectTransform>();
  // Above every other screen of the game.
  root->AddComponent<Canvas>()->sortingOrder = 1000;
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {540, 960};
  // Halfway between width and height: the same size on a phone held either way.
  scaler->matchWidthOrHeight = 0.5f;
  // The start-up sequence may move on to the next scene while the notice is still up.
  SceneManager::DontDestroyOnLoad(root);

  RectTransform* panel = RectTransform::Create("Panel", root);
  panel->SetAnchor({0.5f, 1}, {480, 100}, {0, -66});
  auto* back = panel->gameObject().AddComponent<Image>();
  back->sprite = AssetCache::LoadSprite("ui/panel.png");
  back->type = Image::Type::Sliced;
  AddNoticeText(&panel->gameObject(), "Title", "Your progress is not being saved", 21, 20, 28)
      ->bold = true;
  AddNoticeText(&panel->gameObject(), "Reason", Storage::ReadOnlyReason(), 15, 50, 28);
  root->AddComponent<SavingOffNotice>()->panel = panel;
  Log::Message("Loader: told the player that progress is not being saved");
}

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

    root->AddComponent<AdsManager>();
    root->AddComponent<PurshaseManager>();

    if (Storage::IsReadOnly()) ShowSavingOffNotice(scene);
  });
}

}  // namespace quill
