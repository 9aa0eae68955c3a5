#include "scenes/loader_scene.hpp"

#include "app/audio/music.hpp"
#include "app/audio/sound.hpp"
#include "app/config/data_base.hpp"
#include "app/localization/localization.hpp"
#include "app/notifications/local_notification_manager.hpp"
#include "app/timers/helper_manager.hpp"
#include "flow/game_api.hpp"
#include "flow/loader.hpp"
#include "flow/persist_across_scenes.hpp"
#include "flow/scene_name.hpp"
#include "monetisation/ads_manager.hpp"
#include "monetisation/purshase_manager.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/graphic_raycaster.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"
#include "scenes/saving_notice.hpp"
#include "services/analytics_manager.hpp"
#include "services/attribution_manager.hpp"
#include "services/metrics_manager.hpp"
#include "services/native_share_manager.hpp"
#include "services/social_manager.hpp"

namespace quill {
namespace {

// A row of the string table, or the English text when the table itself is missing (the same
// damaged install that lost the levels may have lost it too).
std::string TextOr(StringName name, const char* english) {
  std::string text = Localization::Instance() ? Localization::Get(name) : std::string{};
  return text.empty() ? english : text;
}

// In place of a level when there is none to play (the configuration's list could not be read,
// or every level it names was refused): the player sees why nothing starts instead of an
// empty screen.
void ShowNoLevelMessage() {
  Scene* scene = SceneManager::GetActiveScene();
  if (!scene || SceneObject::Find("NoLevelMessage")) return;
  const bool refused = !DataBase::MetagameConfig().Levels.empty();
  SceneObject* root = scene->CreateRoot("NoLevelMessage");
  root->AddComponent<RectTransform>();
  // Over the game screen that may be up behind it when the last level was refused in play.
  root->AddComponent<Canvas>()->sortingOrder = 900;
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {540, 960};
  scaler->matchWidthOrHeight = 0.5f;
  // Taps stop here rather than reaching the game screen beneath.
  root->AddComponent<GraphicRaycaster>();

  RectTransform* back = RectTransform::Create("Background", root);
  back->StretchToParent();
  Image::AddTo(back, "", Image::Type::Simple, {0.12f, 0.11f, 0.16f, 1});
  RectTransform* title = RectTransform::Create("Title", root, {0.5f, 0.5f}, {460, 48}, {0, 60});
  Text::AddTo(title, TextOr(StringName::NoLevelsTitle, "No levels to play"), 30,
              {0.96f, 0.94f, 0.9f, 1})
      ->bold = true;
  RectTransform* reason = RectTransform::Create("Reason", root, {0.5f, 0.5f}, {440, 110}, {0, -30});
  Text::AddTo(reason,
              refused ? TextOr(StringName::NoLevelsRefused,
                               "None of the levels could be loaded: their files are damaged. "
                               "Reinstalling the game should bring them back.")
                      : TextOr(StringName::NoLevelsUnreadable,
                               "The list of levels could not be read, so there is nothing to "
                               "play. Reinstalling the game should bring the levels back."),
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
    root->AddComponent<GameAPI>()->NoLevelHandler = [] { ShowNoLevelMessage(); };
    root->AddComponent<SavingNotice>();
  });
}

}  // namespace quill
