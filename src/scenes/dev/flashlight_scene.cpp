/*
 * Builds a page with a backdrop camera, a picture camera, a caption and the component that runs
 * it. Start sets up level 0 and loads its picture scene beside this one; a sequence then waits for
 * that scene's HogScene, hands it the camera, generates it and adds the light. Update has nothing
 * to move until the sequence has set Light_, and from then on places the light each frame.
 */
#include "scenes/dev/flashlight_scene.hpp"

#include <string>

#include "app/config/data_base.hpp"
#include "app/level/game_options.hpp"
#include "app/profile/profile.hpp"
#include "differences/hog_scene.hpp"
#include "differences/hog_world.hpp"
#include "differences/location_api.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"
#include "scenes/dev/picture_views.hpp"
#include "view/hog_flashlight.hpp"

namespace quill {
namespace {

constexpr float kPictureAspect = 1.6f;

// Loads the first level's picture, puts the flashlight over it and keeps the light on the
// pointer.
class FlashlightView : public Component {
 public:
  Camera* CameraWorld = nullptr;
  Text* Caption = nullptr;

 protected:
  // Both early ways out put their reason in the caption, so a page without a picture explains
  // itself.
  void Start() override {
    const auto& levels = DataBase::MetagameConfig().Levels;
    if (levels.empty()) {
      Caption->text = "No configured levels";
      return;
    }
    GameOptions::SetupLevel(0);
    const std::string& id = GameOptions::LocationSceneName();
    if (!Engine::Current()->HasSceneBuilder(id)) {
      Caption->text = id + ": no picture scene (see the log)";
      return;
    }
    SceneManager::LoadScene(id, LoadSceneMode::Additive);
    StartSequence(Assemble());
  }

  void Update() override {
    HogFlashlight* light = Light_.Get();
    if (!light) return;
    const auto& pointers = Input::Pointers();
    // The first pointer leads when there is one; otherwise the light goes to the mouse position.
    const Vector2 at = pointers.empty() ? Input::mousePosition() : pointers.front().position;
    light->SetPosition(at);
    for (const PointerState& p : pointers) {
      // A held pointer is logged once, on the frame it goes down. The light has moved by then, so
      // the first pointer is tested against the light at its new place.
      if (!p.pressedThisFrame) continue;
      Log::Message(std::string("Flashlight: a tap at (") + std::to_string(int(p.position.x)) +
                   ", " + std::to_string(int(p.position.y)) + ") is " +
                   (light->InRadius(p.position, 1) ? "in" : "outside") + " the light");
    }
  }

 private:
  Sequence Assemble() {
    // The lines below dereference the instance, so the sequence must not go on before the picture
    // scene has put it in place.
    co_await Until([] { return HogScene::Instance() != nullptr; });
    HogScene* scene = HogScene::Instance();
    scene->World->CameraWorld = CameraWorld;
    scene->World2->CameraWorld = CameraWorld;
    scene->Generate();
    SceneObject* object = SceneObject::Create("Flashlight", &scene->World->gameObject());
    // The light takes the layer of the world it hangs under, so a camera's cullingMask treats the
    // two alike.
    object->SetLayer(scene->World->gameObject().layer());
    auto* light = object->AddComponent<HogFlashlight>();
    light->Spot = AssetCache::LoadSprite("ui/fx_light_spot.png");
    light->Initialize(CameraWorld);
    light->Grow();
    Light_.Reset(light);
    Caption->text =
        "Flashlight over " + GameOptions::LocationSceneName() + ": the light follows the pointer";
  }

  Ref<HogFlashlight> Light_;
};

void BuildFlashlight(Scene& scene) {
  if (!DataBase::Instance()) scene.CreateRoot("DataBase")->AddComponent<DataBase>();
  // In memory only: this page never saves.
  Profile::Initialize();

  const float w = static_cast<float>(Device::screenWidth());
  const float h = static_cast<float>(Device::screenHeight());
  // The share of the screen's height that a full-width 1.6 : 1 picture takes: on 1080 x 1920 it is
  // 1080 / 1.6 / 1920 = 0.352, and the rect below starts at 0.5 - 0.176 = 0.324, which centres it.
  const float viewHeight = w / kPictureAspect / h;
  auto* backdrop = scene.CreateRoot("Backdrop")->AddComponent<Camera>();
  // With no layer in its mask this camera draws no objects and just fills the screen with its
  // colour, which shows above and below the picture's strip.
  backdrop->cullingMask = 0;
  backdrop->depth = -1;
  backdrop->backgroundColor = {0.08f, 0.08f, 0.1f, 1};
  auto* camera = scene.CreateRoot("CameraWorld")->AddComponent<Camera>();
  camera->orthographicSize = 400;
  camera->cullingMask = 1u << 0;
  camera->SetRect({0, 0.5f - viewHeight / 2, 1, viewHeight});
  camera->backgroundColor = {0.12f, 0.12f, 0.16f, 1};

  // The picture scene's marks and pointers come from the hub, as in the game.
  SceneObject* root = &MakeLocationHub(scene, camera, camera, {540, 960})->gameObject();

  RectTransform* caption = RectTransform::Create("Caption", root, {0.5f, 1}, {516, 90}, {0, -60});
  auto* text = Text::AddTo(caption, "", 22, {0.92f, 0.9f, 0.84f, 1});
  auto* view = root->AddComponent<FlashlightView>();
  view->CameraWorld = camera;
  view->Caption = text;
}

}  // namespace

void RegisterFlashlightScene(Engine& engine) {
  engine.RegisterScene("Flashlight", BuildFlashlight);
}

}  // namespace quill
