/*
 * Shows one configured level's two pictures, assembled and marked, and moves on when the player
 * taps below them. The builder sets up cameras, hub, caption and controllers. PicturesView then
 * chooses the level in Start, loads its location scene on top, and waits in Assemble for that
 * scene to appear before wiring cameras, worlds and controllers together. A tap reloads the whole
 * page, and the level index is static so that it outlives the reload.
 */
#include "scenes/dev/pictures_scene.hpp"

#include <string>
#include <tuple>

#include "app/config/data_base.hpp"
#include "app/level/game_options.hpp"
#include "app/profile/profile.hpp"
#include "differences/hog_group.hpp"
#include "differences/hog_scene.hpp"
#include "differences/hog_world.hpp"
#include "differences/location_api.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/state_dump.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/graphic_raycaster.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"
#include "scenes/dev/picture_views.hpp"
#include "view/world_controller.hpp"

namespace quill {
namespace {

// What the picture cameras clear to.
constexpr Color kClear{0.12f, 0.12f, 0.16f, 1};

// A missing camera becomes JSON null. A camera without a controller reports zoom 1 and maxZoom
// false.
nlohmann::json CameraState(const Camera* camera, const WorldController* controller) {
  if (!camera) return nullptr;
  const Vector3 p = camera->gameObject().localPosition();
  return {{"x", p.x},
          {"y", p.y},
          {"size", camera->orthographicSize},
          {"zoom", controller ? controller->Zoom() : 1.0f},
          {"maxZoom", controller && controller->IsMaxZoom()}};
}

class PicturesView : public Component {
 public:
  static inline int LevelIndex = 0;
  // The builder sets these right after adding the component, and Start relies on Hub and Caption
  // being there.
  LocationAPI* Hub = nullptr;
  Text* Caption = nullptr;
  // Over the two pictures: each pans, pinches and wheel-zooms its camera, and the two follow
  // each other.
  WorldController* Controller = nullptr;
  WorldController* Controller2 = nullptr;

 protected:
  void Start() override {
    // The callback holds this, so OnDestroy has to unregister the same name, or a later dump would
    // read a destroyed component. Registering before the early returns keeps the dump available
    // when no level can be shown.
    StateDump::Register("cameras", [this] {
      return nlohmann::json{{"CameraWorld", CameraState(Hub->CameraWorld, Controller)},
                            {"CameraWorld2", CameraState(Hub->CameraWorld2, Controller2)}};
    });
    const auto& levels = DataBase::MetagameConfig().Levels;
    // Has to come before the modulo below, which would divide by zero on an empty list.
    if (levels.empty()) {
      Caption->text = "No configured levels";
      return;
    }
    // Update only counts up, so the index is wrapped here: with 12 levels, 12 becomes 0.
    LevelIndex %= static_cast<int>(levels.size());
    // The scene name read next is that of the level set up here, so the order matters.
    GameOptions::SetupLevel(LevelIndex);
    const std::string& id = GameOptions::LocationSceneName();
    // Stopping here keeps Assemble from waiting for a HogScene that would not come.
    if (!Engine::Current()->HasSceneBuilder(id)) {
      Caption->text = id + ": no picture scene (see the log)";
      return;
    }
    // Additive keeps this page's cameras and caption in place. The load in Update is a plain one
    // and replaces them.
    SceneManager::LoadScene(id, LoadSceneMode::Additive);
    StartSequence(Assemble(id));
  }

  void OnDestroy() override { StateDump::Unregister("cameras"); }

  void Update() override {
    // The lower edge of the second picture in pixels, counted up from the screen's bottom. On 1080
    // x 1920 it is about 285, so a press at y 200 moves on and one at 300 doesn't. Without the
    // camera it is 0, and no press on the screen counts.
    const float bottom = Hub->CameraWorld2 ? Hub->CameraWorld2->pixelRect().y : 0;
    for (const PointerState& p : Input::Pointers()) {
      if (!p.pressedThisFrame || p.position.y >= bottom) continue;
      ++LevelIndex;
      SceneManager::LoadScene("Pictures");
      // Leaves after the first matching press, so two fingers landing together advance one level,
      // not two.
      return;
    }
  }

 private:
  // Each controller takes its own world first and the other one second, and they are synced in
  // both directions so that either can lead. They are enabled once both are set up.
  void Couple(HogScene& scene) {
    Controller->Initialize(scene.World, scene.World2);
    Controller2->Initialize(scene.World2, scene.World);
    Controller->Sync(Controller2);
    Controller2->Sync(Controller);
    Controller->Enabled(true);
    Controller2->Enabled(true);
    for (HogWorld* world : {scene.World, scene.World2}) {
      const std::string name = world->gameObject().name();
      // The name is captured by value, because the event fires long after this loop's string is
      // gone.
      world->ItemPickedEvent.Add([name](HogGroup* g, Vector2) {
        Log::Message("Pictures: tap in " + name + " hit " + g->GroupID());
      });
      world->MissedEvent.Add([name](Vector2 at) {
        Log::Message("Pictures: tap in " + name + " hit nothing at canvas (" +
                     std::to_string(static_cast<int>(at.x)) + ", " +
                     std::to_string(static_cast<int>(at.y)) + ")");
      });
    }
  }

  // The id is taken by value: Start holds it by reference, and this sequence goes on after Start
  // has returned.
  Sequence Assemble(std::string id) {
    co_await Until([] { return HogScene::Instance() != nullptr; });
    HogScene* scene = HogScene::Instance();
    // Both worlds have their cameras and are coupled before Generate runs; keep this order.
    scene->World->CameraWorld = Hub->CameraWorld;
    scene->World2->CameraWorld = Hub->CameraWorld2;
    HogWorld::Couple(*scene->World, *scene->World2);
    scene->Generate();
    const auto& items = scene->UIItems();
    if (!items.empty()) {
      // As the differences screen does with a find: crossed off, so the hint goes elsewhere.
      const std::string found = items.front()->ID;
      // Works from a copy of the id, so the second call doesn't depend on what the first does to
      // the item.
      scene->World->PickItemByID(found);
      scene->CollectUIItem(found);
    }
    // With a single difference, already marked as found, there is nothing left to hint at.
    if (items.size() > 1) scene->UseHint();
    Couple(*scene);
    Caption->text = std::to_string(LevelIndex + 1) + ". " + id + ": " +
                    std::to_string(scene->TotalItems()) +
                    " differences, one found, one hinted. Tap below for the next level.";
  }
};

void BuildPictures(Scene& scene) {
  // The builder runs again on each tap, and an existing DataBase is reused rather than doubled.
  if (!DataBase::Instance()) scene.CreateRoot("DataBase")->AddComponent<DataBase>();
  // In memory only: this page never saves.
  Profile::Initialize();

  // The two pictures meet at the screen's middle.
  const auto [first, second] = MakeStackedPictureCameras(scene, {0.93f, 0.9f, 0.84f, 1}, kClear, 0);

  LocationAPI* hub = MakeLocationHub(scene, first, second, {540, 960});
  SceneObject* root = &hub->gameObject();

  RectTransform* caption = RectTransform::Create("Caption", root);
  caption->anchorMin = {0, 1};
  caption->anchorMax = {1, 1};
  caption->pivot = {0.5f, 1};
  // The anchors span the canvas's width, so -24 leaves a margin of 12 on either side: 516 units on
  // a canvas 540 wide.
  caption->sizeDelta = {-24, 90};
  caption->anchoredPosition = {0, -12};
  auto* text = caption->gameObject().AddComponent<Text>();
  text->fontSize = 20;
  text->color = {0.15f, 0.14f, 0.2f, 1};
  text->raycastTarget = false;

  auto* view = root->AddComponent<PicturesView>();
  view->Hub = hub;
  view->Caption = text;

  // The pair comes back in camera order, so Controller belongs to the first picture and
  // Controller2 to the second.
  std::tie(view->Controller, view->Controller2) = MakePictureControllers(scene, first, second);
}

}  // namespace

void RegisterPicturesScene(Engine& engine) {
  engine.RegisterScene("Pictures", BuildPictures);
}

}  // namespace quill
