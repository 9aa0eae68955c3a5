#include "scenes/loader_scene.hpp"

#include "app/audio/music.hpp"
#include "app/audio/sound.hpp"
#include "app/config/data_base.hpp"
#include "app/flow/game_api.hpp"
#include "app/flow/loader.hpp"
#include "app/flow/persist_across_scenes.hpp"
#include "app/flow/scene_name.hpp"
#include "app/localization/localization.hpp"
#include "app/notifications/local_notification_manager.hpp"
#include "app/timers/helper_manager.hpp"
#include "monetisation/ads_manager.hpp"
#include "monetisation/purshase_manager.hpp"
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
#include "services/analytics_manager.hpp"
#include "services/attribution_manager.hpp"
#include "services/metrics_manager.hpp"
#include "services/native_share_manager.hpp"
#include "services/social_manager.hpp"

namespace quill {
namespace {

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

// In place of a level when the configuration holds none (its file could not be read): the
// player sees why nothing starts instead of an empty screen.
void ShowNoLevelMessage() {
  Scene* scene = SceneManager::GetActiveScene();
  if (!scene) return;
  SceneObject* root = scene->CreateRoot("NoLevelMessage");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->sortingOrder = 900;
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {540, 960};
  scaler->matchWidthOrHeight = 0.5f;

  RectTransform* back = RectTransform::Create("Background", root);
  back->StretchToParent();
  Image::AddTo(back, "", Image::Type::Simple, {0.12f, 0.11f, 0.16f, 1});
  RectTransform* title = RectTransform::Create("Title", root, {0.5f, 0.5f}, {460, 48}, {0, 60});
  Text::AddTo(title, "No levels to play", 30, {0.96f, 0.94f, 0.9f, 1})->bold = true;
  RectTransform* reason = RectTransform::Create("Reason", root, {0.5f, 0.5f}, {440, 110}, {0, -30});
  Text::AddTo(reason,
              "The list of levels could not be read, so there is nothing to play. Reinstalling "
              "the game should bring the levels back.",
              19, {0.78f, 0.76f, 0.82f, 1});
  Log::Message("Loader: told the player that there is no level to play");
}

}  // namespace

void RegisterLoaderScene(Engine& engine) {
  engine.RegisterScene(SceneName::Loader, [](Scene& scene) {
    SceneObject* root = scene.CreateRoot("Loader");
    // The long-lived managers of the run.
    root->AddComponent<PersistAcrossScenes>();
    // The configuration holder comes first: everything after it may read configuration when
    // it wakes. The start-up driver right after it, so the profile is loaded and analytics
    // listen before any other manager starts.
    root->AddComponent<DataBase>();
    root->AddComponent<Loader>()->NoLevelHandler = [] { ShowNoLevelMessage(); };
    root->AddComponent<Localization>();
    root->AddComponent<HelperManager>();
    root->AddComponent<AnalyticsManager>();
    root->AddComponent<MetricsManager>();
    root->AddComponent<AttributionManager>();
    root->AddComponent<SocialManager>();

    // Audio and reminders. Music reads the profile's setting when it starts, after the
    // start-up driver has loaded the profile.
    root->AddComponent<Sound>();
    root->AddComponent<Music>();
    root->AddComponent<LocalNotificationManager>();

    root->AddComponent<AdsManager>();
    root->AddComponent<PurshaseManager>();
    // The play screen, the pause panel and the invite panel all share through this one.
    root->AddComponent<NativeShareManager>();
    root->AddComponent<GameAPI>();

    if (Storage::IsReadOnly()) ShowSavingOffNotice(scene);
  });
}

}  // namespace quill
