/*
 * Plays the first two levels' lessons over live pictures without a running game. The builder lays
 * out cameras, hub, strip and controllers and fills in a TutorialsView, which then loads the
 * level's picture scene and waits in a coroutine to join the two. While it lives, the view is the
 * installed TutorialLessons override, so its answers about which lesson is due come from the
 * current picture and zoom. The static Level picks the lesson and has to be set before the scene
 * is built.
 */
#include "scenes/dev/tutorials_scene.hpp"

#include <string>
#include <tuple>

#include "app/config/data_base.hpp"
#include "app/input/ui_manager.hpp"
#include "app/level/game_options.hpp"
#include "app/profile/profile.hpp"
#include "differences/hog_group.hpp"
#include "differences/hog_scene.hpp"
#include "differences/hog_world.hpp"
#include "differences/location_api.hpp"
#include "effects/play_screen_effects.hpp"
#include "effects/tutorial_lessons.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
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
constexpr Color kClear{0.98f, 0.95f, 0.89f, 1};

// The lessons as the differences screen keeps them, worked out here from the pictures and
// the first camera, so the pointers can be watched without a running level.
class TutorialsView : public Component, public TutorialLessons {
 public:
  static inline int Level = 0;
  LocationAPI* Hub = nullptr;
  Text* Caption = nullptr;
  WorldController* Controller = nullptr;
  WorldController* Controller2 = nullptr;
  RectTransform* Grant = nullptr;

  // Turns false by itself once item4 can no longer be hit, and is false until the picture has
  // loaded.
  bool NeedTutorialTap() const override { return Level == 0 && Tappable("item4"); }
  bool NeedTutorialTap2() const override {
    return Level == 1 && Zoom2Started_ && Tappable("item1");
  }
  // Ends either at full zoom or when StartZoom2Tutorial sets the flag, so this lesson and
  // NeedTutorialTap2 are never both due.
  bool NeedTutorialZoom() const override {
    return Level == 1 && !Zoom2Started_ && Controller && !Controller->IsMaxZoom();
  }
  void StartZoom2Tutorial() override {
    // Both pictures' pointers leave in one frame; the next lesson starts once.
    if (Zoom2Started_) return;
    Zoom2Started_ = true;
    HogScene* scene = HogScene::Instance();
    const Vector3 p = scene ? scene->UseTutorialZoom2() : Vector3{};
    // A zero vector stands for no place to zoom to, as when no HogScene exists; the camera then
    // stays put.
    if (!(p == Vector3{})) Controller->ZoomIn(p);
    Caption->text = "Second level: now tap the difference the pointer shows";
  }

 protected:
  void Start() override {
    // Installed before the picture loads, so lessons asked for during loading already get this
    // view's answers.
    TutorialLessons::SetOverride(this);
    Profile::Data().Level = Level;
    GameOptions::SetupLevel(Level);
    const std::string& id = GameOptions::LocationSceneName();
    // Leaving here also skips Assemble, which would otherwise wait for a HogScene that this page
    // never loads.
    if (!Engine::Current()->HasSceneBuilder(id)) {
      Caption->text = id + ": no picture scene (see the log)";
      return;
    }
    SceneManager::LoadScene(id, LoadSceneMode::Additive);
    StartSequence(Assemble());
  }
  // The override is a raw pointer to this view and must not outlive it.
  void OnDestroy() override { TutorialLessons::SetOverride(nullptr); }

  void Update() override {
    for (const PointerState& p : Input::Pointers()) {
      // Counted per pointer on the frame it goes down: holding a finger grants nothing more, while
      // two fingers landing together grant 3 + 3 = 6.
      if (p.pressedThisFrame && Grant && Grant->ContainsScreenPoint(p.position)) {
        Profile::ChangeResourceAmount(DifferenceResourceName::Hint, 3);
      }
    }
  }

 private:
  bool Tappable(const char* id) const {
    const HogScene* scene = HogScene::Instance();
    HogGroup* g = nullptr;
    return scene && scene->World && scene->World->TryGetItem(id, g) && g && g->EnableCollision();
  }

  // Joins the loaded picture to this page. The worlds get the hub's cameras and are coupled before
  // Generate, and the controllers are initialized and synced both ways before they are enabled.
  Sequence Assemble() {
    co_await Until([] { return HogScene::Instance() != nullptr; });
    HogScene* scene = HogScene::Instance();
    scene->World->CameraWorld = Hub->CameraWorld;
    scene->World2->CameraWorld = Hub->CameraWorld2;
    HogWorld::Couple(*scene->World, *scene->World2);
    scene->Generate();
    Controller->Initialize(scene->World, scene->World2);
    Controller2->Initialize(scene->World2, scene->World);
    Controller->Sync(Controller2);
    Controller2->Sync(Controller);
    Controller->Enabled(true);
    Controller2->Enabled(true);
    if (Level == 0) {
      scene->UseTutorialHint();
      Caption->text = "First level: tap the difference under the hand";
    } else {
      scene->UseTutorialZoom();
      Caption->text = "Second level: pinch the upper picture to zoom in";
    }
  }

  bool Zoom2Started_ = false;
};

void BuildTutorials(Scene& scene) {
  // A DataBase that already exists, such as the loader's, is used instead of adding a second.
  if (!DataBase::Instance()) scene.CreateRoot("DataBase")->AddComponent<DataBase>();
  // In memory only: this page never saves.
  Profile::Initialize();

  const auto [first, second] =
      MakeStackedPictureCameras(scene, {0.12f, 0.37f, 0.34f, 1}, kClear, 0.004f);

  LocationAPI* hub = MakeLocationHub(scene, first, second, {1080, 1920});
  SceneObject* root = &hub->gameObject();
  root->AddComponent<UIManager>();

  RectTransform* caption =
      RectTransform::Create("Caption", root, {0.5f, 1}, {1000, 120}, {0, -110});
  auto* text = Text::AddTo(caption, "", 40, {0.98f, 0.95f, 0.89f, 1});
  text->bold = true;

  // The strip below the pictures: the hint icon the coins fly to, and a tap to grant hints.
  RectTransform* strip = RectTransform::Create("Grant", root, {0.5f, 0}, {1080, 300}, {0, 190});
  RectTransform* icon =
      RectTransform::Create("HintButton", &strip->gameObject(), {0, 0.5f}, {150, 150}, {130, 0});
  // Neither image needs to catch taps, because the view tests the whole strip's rectangle itself.
  Image::AddTo(icon, "ui/button_round.png")->raycastTarget = false;
  Image::AddTo(RectTransform::Create("Icon", &icon->gameObject(), {0.5f, 0.5f}, {96, 96}),
               "ui/icon_hint.png")
      ->raycastTarget = false;
  RectTransform* label =
      RectTransform::Create("Label", &strip->gameObject(), {0.5f, 0.5f}, {700, 80}, {90, 0});
  Text::AddTo(label, "Tap here for three hints", 40, {0.98f, 0.95f, 0.89f, 1});

  // Start writes to Caption and Assemble uses the hub and both controllers, so every field must be
  // filled in before Start runs.
  auto* view = root->AddComponent<TutorialsView>();
  view->Hub = hub;
  view->Caption = text;
  view->Grant = strip;

  std::tie(view->Controller, view->Controller2) = MakePictureControllers(scene, first, second);

  AddPlayScreenEffects(root, &icon->gameObject());
}

}  // namespace

void RegisterTutorialsScene(Engine& engine) {
  engine.RegisterScene("Tutorials", [](Scene& scene) {
    // Set on each load rather than at registration: both scenes share the one static, so a value
    // set while registering would be overwritten by the second.
    TutorialsView::Level = 0;
    BuildTutorials(scene);
  });
  engine.RegisterScene("Tutorials2", [](Scene& scene) {
    TutorialsView::Level = 1;
    BuildTutorials(scene);
  });
}

}  // namespace quill
