/*
 * Puts the game's menus on one page over a level's pictures, with a bar of buttons to open them
 * and a status line. Build makes the cameras, managers, canvas and bar, then the dialogs;
 * MenusPage starts the services and the pictures in Start. The buttons act through the page,
 * either showing a dialog or changing Profile::Data() directly, and Update writes the status from
 * that same data each frame, so a change shows without any signal between them.
 */
#include "scenes/dev/menus_scene.hpp"

#include "scenes/dev/picture_views.hpp"

#include <functional>
#include <string>
#include <vector>

#include "app/audio/music.hpp"
#include "app/audio/sound.hpp"
#include "app/config/data_base.hpp"
#include "app/input/ui_manager.hpp"
#include "app/level/game_options.hpp"
#include "app/localization/localization.hpp"
#include "app/notifications/local_notification_manager.hpp"
#include "app/profile/profile.hpp"
#include "app/timers/helper_manager.hpp"
#include "controls/control_templates.hpp"
#include "controls/ui_factory.hpp"
#include "dialogs/dialog_directory.hpp"
#include "dialogs/dialog_panels.hpp"
#include "dialogs/menu_panels.hpp"
#include "dialogs/message_box_dialog.hpp"
#include "dialogs/modal_dialog.hpp"
#include "dialogs/shop_dialog.hpp"
#include "dialogs/start_dialog.hpp"
#include "differences/hog_scene.hpp"
#include "differences/hog_world.hpp"
#include "monetisation/ads_config.hpp"
#include "monetisation/ads_manager.hpp"
#include "monetisation/purshase_manager.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/graphic_raycaster.hpp"
#include "platform/outside/ads_service.hpp"
#include "services/analytics_manager.hpp"
#include "services/native_share_manager.hpp"

namespace quill {
namespace {

// What the picture cameras clear to (the engine camera's own colour, as they always had).
constexpr Color kDefaultClear{0.19f, 0.3f, 0.47f, 1};

using namespace controls;

// Starts the services as the start-up sequence does, loads a level's pictures behind the
// menus, keeps the status line current and routes the back key.
class MenusPage : public Component {
 public:
  Ref<Text> status;
  Ref<SceneObject> canvas;
  Camera* first = nullptr;
  Camera* second = nullptr;
  // 0 is no purchase, 1 the hints pack, 2 the pack and no ads. It starts at 0 whatever the loaded
  // profile holds, so the first press always gives 1.
  int offers = 0;

  // Does nothing, and logs nothing, for a kind the directory has no dialog for.
  void Open(DialogKind kind) {
    if (Dialog* d = DialogDirectory::Find(kind)) {
      Log::Message(std::string("Menus: open ") + DialogDirectory::Name(kind));
      d->Show();
    }
  }
  void CycleOffers() {
    offers = (offers + 1) % 3;
    Profile::Data().BuyedHintsPack = offers >= 1;
    Profile::Data().RemoveAds = offers == 2;
    // A shop already on screen was set up for the previous offer, so it is set up again; a hidden
    // one is left alone.
    if (ShopDialog* shop = ShopDialog::Instance(); shop && shop->IsVisible()) shop->InitShop();
  }
  void ToggleFreeHint() {
    int& timer = Profile::Data().NextFreeHintTimer;
    // 5 h 42 min 17 s is 18000 + 2520 + 17 = 20537 seconds. Any other value than 0, such as a
    // countdown part of the way through, goes back to 0.
    timer = timer == 0 ? 5 * 3600 + 42 * 60 + 17 : 0;
  }
  void ShowStart() {
    SceneObject* c = canvas.Get();
    if (!c) return;
    // Both dialogs are removed and built afresh at each press, so the start dialog does not carry
    // over the state it was left in. On the first press there may be nothing to remove.
    for (const char* name : {"StartDialog", "BlackDialog"})
      if (SceneObject* old = c->FindChild(name)) SceneObject::Destroy(old);
    // Must be matched by EndAwakeBatch below; both builds belong between the two.
    Engine::Current()->BeginAwakeBatch();
    MenuPanels::BuildStart(c);
    DialogPanels::BuildBlackDialog(c);
    Engine::Current()->EndAwakeBatch();
    Log::Message("Menus: open StartDialog");
  }

 protected:
  // The services and the closing logs come before the level checks, so the early returns cost the
  // page its pictures but not its menus.
  void Start() override {
    AdsService* ads = AdsService::Instance();
    ads->SetSdkKey(AdsConfig::sdkKey());
    ads->Initialize();
    if (PurshaseManager* p = PurshaseManager::Instance()) p->InitializePurchasing();
    if (AnalyticsManager* a = AnalyticsManager::Instance()) a->Initialize();
    for (int k = 0; k < static_cast<int>(DialogKind::Count); ++k) {
      auto* modal = dynamic_cast<ModalDialog*>(DialogDirectory::Find(static_cast<DialogKind>(k)));
      // A dynamic_cast of null gives null, so this one test skips both a kind without a dialog and
      // a dialog that is not modal.
      if (!modal) continue;
      const std::string name = DialogDirectory::Name(static_cast<DialogKind>(k));
      // The name is captured by value because the handler outlives this pass of the loop.
      modal->ClosedEvent.Add([name] { Log::Message("Menus: " + name + " closed"); });
    }
    const auto& levels = DataBase::MetagameConfig().Levels;
    if (levels.empty()) return;
    GameOptions::SetupLevel(0);
    const std::string id = GameOptions::LocationSceneName();
    if (!Engine::Current()->HasSceneBuilder(id)) return;
    SceneManager::LoadScene(id, LoadSceneMode::Additive);
    StartSequence(ShowPictures());
  }

  void Update() override {
    if (Text* t = status.Get()) {
      const ProfileData& d = Profile::Data();
      t->text = "Hints " + std::to_string(d.FreeHint) + "   Invites " +
                std::to_string(d.InviteCount) + "   Pack " + (d.BuyedHintsPack ? "yes" : "no") +
                "   Ads removed " + (d.RemoveAds ? "yes" : "no") + "\nFree hint in " +
                std::to_string(d.NextFreeHintTimer) + " s   Sound " + (d.Sound ? "on" : "off") +
                "   Music " + (d.Music ? "on" : "off") + "   Vibration " +
                (d.Haptics ? "on" : "off");
    }
    // The status text is written above this point, since the returns from here on end the frame's
    // work. The back key opens Exit only when the interface is not blocked and no directory
    // dialog, message box or start dialog is visible; otherwise this method leaves the press
    // alone.
    if (!Input::BackKeyDown()) return;
    if (UIManager* ui = UIManager::Instance(); ui && ui->Blocked()) return;
    for (int k = 0; k < static_cast<int>(DialogKind::Count); ++k)
      if (Dialog* d = DialogDirectory::Find(static_cast<DialogKind>(k)); d && d->IsVisible())
        return;
    if (MessageBoxDialog* box = MessageBoxDialog::Instance(); box && box->IsVisible()) return;
    if (StartDialog* start = StartDialog::Instance(); start && start->IsVisible()) return;
    Open(DialogKind::Exit);
  }

 private:
  Sequence ShowPictures() {
    // Start launches this right after asking for the scene, so it waits until the HogScene exists
    // before giving each of its two worlds a camera of its own.
    co_await Until([] { return HogScene::Instance() != nullptr; });
    HogScene* scene = HogScene::Instance();
    scene->World->CameraWorld = first;
    scene->World2->CameraWorld = second;
  }
};

void Build(Scene& scene) {
  if (!DataBase::Instance()) scene.CreateRoot("DataBase")->AddComponent<DataBase>();
  Profile::Initialize();
  Profile::LoadProfile();

  // The pictures as the play screen stacks them: the whole width, meeting at the middle.
  const auto [first, second] =
      MakeStackedPictureCameras(scene, {0.93f, 0.9f, 0.84f, 1}, kDefaultClear, 0);

  SceneObject* managers = scene.CreateRoot("Managers");
  managers->AddComponent<Localization>();
  managers->AddComponent<HelperManager>();
  managers->AddComponent<AnalyticsManager>();
  managers->AddComponent<Sound>();
  managers->AddComponent<Music>();
  managers->AddComponent<LocalNotificationManager>();
  managers->AddComponent<NativeShareManager>();
  managers->AddComponent<AdsManager>();
  managers->AddComponent<PurshaseManager>();

  SceneObject* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>()->sortingOrder = 10;
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // Sizes and positions below are laid out for this 540 x 960 canvas; the bar, 540 wide, spans its
  // full width.
  scaler->referenceResolution = {540, 960};
  scaler->matchWidthOrHeight = 0.5f;
  auto* raycaster = canvas->AddComponent<GraphicRaycaster>();
  canvas->AddComponent<UIManager>()->Raycaster = raycaster;
  SceneObject* events = scene.CreateRoot("EventSystem");
  events->AddComponent<EventSystem>();
  auto* page = events->AddComponent<MenusPage>();
  // The page's fields are filled in after AddComponent has returned, and status further down
  // still, so code that runs during AddComponent cannot count on them.
  page->canvas = canvas;
  page->first = first;
  page->second = second;

  // The bar: one button per menu, then the offer and free-hint settings.
  RectTransform* bar = UiFactory::Rect("Bar", canvas, {0.5f, 0}, {540, 200}, {0, 100});
  UiFactory::AddImage(bar, "")->color = {0.99f, 0.94f, 0.84f, 0.92f};
  SceneObject* b = &bar->gameObject();
  struct Opener {
    const char* name;
    std::function<void()> open;
  };
  // The order decides the place: the first six go to the upper row, the rest to the lower. The
  // functions hold a bare pointer to the page, which must live as long as the buttons do.
  const std::vector<Opener> openers = {
      {"Pause", [page] { page->Open(DialogKind::Pause); }},
      {"Shop", [page] { page->Open(DialogKind::Shop); }},
      {"Invite", [page] { page->Open(DialogKind::Invite); }},
      {"Rate", [page] { page->Open(DialogKind::RateUs); }},
      {"Exit", [page] { page->Open(DialogKind::Exit); }},
      {"Start", [page] { page->ShowStart(); }},
      {"Offers", [page] { page->CycleOffers(); }},
      {"Free hint", [page] { page->ToggleFreeHint(); }},
  };
  for (size_t i = 0; i < openers.size(); ++i) {
    const bool firstRow = i < 6;
    // The upper row runs from -210 in steps of 84 to -210 + 84 * 5 = 210, leaving 4 between
    // buttons 80 wide. The lower row puts indices 6 and 7 at -110 and 110. A ninth entry would
    // land at 330, past the bar's half width of 270.
    const float x = firstRow ? -210 + 84.0f * float(i) : -110 + 220.0f * float(i - 6);
    const float y = firstRow ? 62 : -8;
    Button* button = ControlTemplates::MakeButton(
        b, {0.5f, 0.5f}, {x, y}, {firstRow ? 80.0f : 200.0f, 56},
        firstRow ? ControlTemplates::Teal : ControlTemplates::Coral, openers[i].name);
    // The object's name is the label without its spaces, so "Free hint" becomes "OpenFreehint".
    // Changing a label therefore renames its object too.
    std::string name = "Open";
    for (const char* c = openers[i].name; *c; ++c)
      if (*c != ' ') name += *c;
    button->gameObject().SetName(name);
    // Relies on MakeButton having made a child named Caption that carries a Text; neither lookup
    // is tested.
    button->gameObject().FindChild("Caption")->GetComponent<Text>()->fontSize = 17;
    button->clickedEvent.Add(openers[i].open);
  }
  RectTransform* statusRect = UiFactory::Rect("Status", b, {0.5f, 0}, {520, 50}, {0, 30});
  page->status = UiFactory::AddText(statusRect, "", 15, ControlTemplates::Ink);

  // The openers look their dialogs up when clicked, not when the bar is made, so the dialogs can
  // be built after it.
  MenuPanels::BuildMenus(canvas);
  DialogPanels::BuildMessageBox(canvas);
  DialogPanels::BuildBlockDialog(canvas);
}

}  // namespace

void RegisterMenusScene(Engine& engine) {
  engine.RegisterScene("Menus", Build);
}

}  // namespace quill
