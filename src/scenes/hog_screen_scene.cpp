#include "scenes/hog_screen_scene.hpp"

#include <algorithm>
#include <string>

#include "app/audio/sound_table.hpp"
#include "app/input/ui_manager.hpp"
#include "app/localization/localized_text.hpp"
#include "controls/remaining_stars.hpp"
#include "controls/ui_factory.hpp"
#include "dialogs/play_dialogs.hpp"
#include "differences/hog_scene.hpp"
#include "differences/location_api.hpp"
#include "effects/play_screen_effects.hpp"
#include "platform/engine/anim/animation.hpp"
#include "platform/engine/anim/animator.hpp"
#include "platform/engine/anim/clip_library.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/graphic_raycaster.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"
#include "scenes/location_templates.hpp"
#include "scenes/play_screen_frame.hpp"
#include "session/game_common_layout.hpp"
#include "session/game_differences_dialog.hpp"
#include "session/hog_play_dump.hpp"
#include "session/ui_hint_button.hpp"
#include "view/layout/bar_arrangement.hpp"
#include "view/layout/fit_labels.hpp"
#include "view/world_controller.hpp"

namespace quill {
namespace {

using controls::UiFactory;

// A picture is 1280 x 800 world units; a controller's rectangle is half that in each
// direction, which is what its pan limits take.
constexpr Vector2 kControllerSize{640, 400};
// The bars' least height: what a 16:9 screen leaves beside two full-width pictures. The screen
// gives them whatever more a taller screen leaves; a screen less tall narrows the pictures.
constexpr float kPanel = 205;
// On a screen wider than tall the canvas is this many units high, and a bar stood on its side
// beside the pictures this wide, its controls in a column at least this high.
constexpr float kLandscapeCanvasHeight = 1440;
constexpr float kSideBar = 340;
constexpr float kSideBarMinHeight = 1000;
constexpr float kBanner = 160;
constexpr float kDivider = 6;
constexpr int kStars = 5;

constexpr Color kInk{0.357f, 0.275f, 0.212f, 1};
constexpr Color kBannerColor{0.09f, 0.27f, 0.25f, 1};

constexpr const char* kClipSet = "hud";

WorldController* MakeController(SceneObject* parent, const char* name, Camera* camera) {
  RectTransform* area = UiFactory::Rect(name, parent, {0.5f, 0.5f}, kControllerSize);
  auto* surface = area->gameObject().AddComponent<Image>();
  surface->color = Color::Clear();
  auto* controller = area->gameObject().AddComponent<WorldController>();
  controller->CameraWorld = camera;
  controller->RT = area;
  controller->Graphics = surface;
  return controller;
}

Image* Picture(SceneObject* parent, const char* name, const std::string& sprite, Vector2 anchor,
               Vector2 size, Vector2 position = {0, 0}, Image::Type type = Image::Type::Simple) {
  RectTransform* rt = UiFactory::Rect(name, parent, anchor, size, position);
  Image* image = UiFactory::AddImage(rt, sprite, type);
  image->raycastTarget = false;
  return image;
}

Text* Label(SceneObject* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position,
            float fontSize, Color color, bool bold = true) {
  RectTransform* rt = UiFactory::Rect(name, parent, anchor, size, position);
  Text* text = UiFactory::AddText(rt, "", fontSize, color);
  text->bold = bold;
  text->wrap = false;
  return text;
}

// A round cream button with an icon; its click goes to onClick.
SceneObject* RoundButton(SceneObject* parent, const char* name, Vector2 anchor, Vector2 position,
                         float size, const char* icon, std::function<void()> onClick) {
  RectTransform* rt = UiFactory::Rect(name, parent, anchor, {size, size}, position);
  UiFactory::AddImage(rt, "hud_round_cream");
  auto* button = rt->gameObject().AddComponent<Button>();
  button->ClickEvent.Add(std::move(onClick));
  Picture(&rt->gameObject(), "Icon", icon, {0.5f, 0.5f}, {size * 0.64f, size * 0.64f},
          {0, size * 0.04f});
  return &rt->gameObject();
}

// A panel stretched across the dialog, its edge at the dialog's centre until the layout moves
// it: pivotY 0 hangs it above that line, 1 below.
RectTransform* Panel(SceneObject* parent, const char* name, float height, float pivotY) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->anchorMin = {0, 0.5f};
  rt->anchorMax = {1, 0.5f};
  rt->pivot = {0.5f, pivotY};
  rt->sizeDelta = {0, height};
  Image* back = UiFactory::AddImage(rt, "hud_bar", Image::Type::Sliced);
  // The bar takes taps that miss its buttons, so they do not fall through to the canvas.
  back->raycastTarget = true;
  return rt;
}

RectTransform* RectOf(SceneObject* o) {
  return o->GetComponent<RectTransform>();
}

void BuildTopPanel(RectTransform* panel, GameDifferencesDialog* screen) {
  SceneObject* p = &panel->gameObject();
  // A taller bar keeps its content in the middle, clear of a phone's status bar.
  const float centre = 4;
  SceneObject* pause = RoundButton(p, "PauseButton", {0, 0.5f}, {96, centre}, 128, "icon_pause",
                                   [screen] { screen->OnPause(); });
  SceneObject* shop = RoundButton(p, "ShopButton", {1, 0.5f}, {-96, centre}, 128, "icon_shop",
                                  [screen] { screen->OnShop(); });
  Image* badge = Picture(shop, "AlertShop", "badge", {1, 1}, {54, 54}, {-14, -14});
  screen->AlertShop = &badge->gameObject();
  SceneObject* daily = RoundButton(p, "DailyButton", {0, 0.5f}, {236, centre}, 112, "icon_calendar",
                                   [screen] { screen->OnDaily(); });
  screen->dailyButton = daily;
  screen->AlertDaily =
      &Picture(daily, "AlertDaily", "badge", {1, 1}, {48, 48}, {-12, -12})->gameObject();

  screen->LevelText =
      Label(p, "LevelText", {0.5f, 0.5f}, {420, 52}, {0, centre + 52}, 40, Color::White());

  RectTransform* plate =
      UiFactory::Rect("TimerPlate", p, {0.5f, 0.5f}, {300, 92}, {0, centre - 20});
  UiFactory::AddImage(plate, "hud_timer_plate", Image::Type::Sliced)->raycastTarget = false;
  SceneObject* pl = &plate->gameObject();
  RectTransform* alertRect = UiFactory::Rect("RedAlert", pl, {0.5f, 0.5f}, {336, 124});
  UiFactory::AddImage(alertRect, "hud_timer_alert", Image::Type::Sliced)->raycastTarget = false;
  alertRect->gameObject().AddComponent<CanvasGroup>();
  auto* pulse = alertRect->gameObject().AddComponent<Animation>();
  ClipLibrary::AddTo(*pulse, kClipSet, {"alert_pulse"});
  pulse->playAutomatically = true;
  alertRect->gameObject().SetActive(false);
  Picture(pl, "Clock", "hud_clock", {0, 0.5f}, {62, 62}, {50, 2});
  Text* timer = Label(pl, "Timer", {0.5f, 0.5f}, {190, 80}, {28, 0}, 54, kInk);

  auto* layout = p->AddComponent<GameCommonLayout>();
  layout->Timer = timer;
  layout->RedAlert = &alertRect->gameObject();
  screen->Layout = layout;

  // Stood on its side left of the pictures: pause at the top, the level and the countdown in
  // the middle, the shop at the bottom.
  using Placement = BarArrangement::Placement;
  auto* column = p->AddComponent<BarArrangement>();
  column->Add(RectOf(pause), Placement::At({0.5f, 1}, {128, 128}, {0, -110}));
  column->Add(RectOf(daily), Placement::At({0.5f, 1}, {112, 112}, {0, -250}));
  column->Add(RectOf(&screen->LevelText->gameObject()),
              Placement::At({0.5f, 0.5f}, {300, 52}, {0, 76}));
  column->Add(plate, Placement::At({0.5f, 0.5f}, {300, 92}, {0, -4}));
  column->Add(RectOf(shop), Placement::At({0.5f, 0}, {128, 128}, {0, 110}));
}

void BuildBottomPanel(RectTransform* panel, GameDifferencesDialog* screen) {
  SceneObject* p = &panel->gameObject();
  // Buttons above their captions, the star row level with the buttons.
  constexpr float kButton = 140;
  constexpr float kButtonY = 14;
  constexpr float kCaptionY = -80;
  constexpr float kSideX = 118;

  // The hint button, shaken by its animator as the idle reminder.
  SceneObject* hint = RoundButton(p, "HintButton", {0, 0.5f}, {kSideX, kButtonY}, kButton,
                                  "icon_hint", [screen] { screen->OnHint(); });
  SceneObject* hintIcon = hint->FindChild("Icon");
  Image* offer = Picture(hint, "PlayImg", "icon_video_hints", {0.5f, 0.5f}, {92, 92}, {0, 6});
  RectTransform* countRect = UiFactory::Rect("Count", hint, {1, 1}, {80, 54}, {-4, -6});
  UiFactory::AddImage(countRect, "hud_count_badge", Image::Type::Sliced)->raycastTarget = false;
  Text* count = Label(&countRect->gameObject(), "HintCountText", {0.5f, 0.5f}, {76, 46}, {0, 2}, 30,
                      Color::White());
  auto* face = hint->AddComponent<UIHintButton>();
  face->HintImg = hintIcon;
  face->PlayImg = &offer->gameObject();
  face->HintCountText = count;
  auto* shaker = hint->AddComponent<Animator>();
  shaker->AddState("Idle", nullptr);
  shaker->AddState("Shake", ClipLibrary::Find(kClipSet, "hint_shake"), false, "Idle");
  screen->animatorHint = shaker;
  screen->HintText =
      Label(p, "HintText", {0, 0.5f}, {220, 40}, {kSideX, kCaptionY}, 28, Color::White());

  // The star row, one star lit per find.
  RectTransform* tray = UiFactory::Rect("Stars", p, {0.5f, 0.5f}, {500, 112}, {0, kButtonY - 6});
  UiFactory::AddImage(tray, "hud_star_tray", Image::Type::Sliced)->raycastTarget = false;
  auto* stars = tray->gameObject().AddComponent<RemainingStars>();
  for (int i = 0; i < kStars; ++i) {
    const float x = (i - (kStars - 1) * 0.5f) * 90;
    Image* slot = Picture(&tray->gameObject(), ("Star" + std::to_string(i + 1)).c_str(),
                          "icon_star_off", {0.5f, 0.5f}, {84, 84}, {x, 2});
    Image* lit = Picture(&slot->gameObject(), "On", "icon_star_on", {0.5f, 0.5f}, {92, 92});
    auto* pop = lit->gameObject().AddComponent<Animation>();
    ClipLibrary::AddTo(*pop, kClipSet, {"star_pop"});
    stars->stars.emplace_back(&lit->gameObject());
  }
  screen->remainingStars = stars;

  // Invite friends for hints, or share once every invitation is made.
  SceneObject* invite = RoundButton(p, "InviteButton", {1, 0.5f}, {-kSideX, kButtonY}, kButton,
                                    "icon_invite", [screen] { screen->OnInvite(); });
  RectTransform* progress = UiFactory::Rect("Progress", invite, {1, 1}, {96, 54}, {-2, -6});
  UiFactory::AddImage(progress, "hud_count_badge", Image::Type::Sliced)->raycastTarget = false;
  screen->inviteText = Label(&progress->gameObject(), "InviteText", {0.5f, 0.5f}, {92, 46}, {0, 2},
                             28, Color::White());
  Text* inviteCaption = Label(invite, "Caption", {0.5f, 0}, {220, 40},
                              {0, kCaptionY - kButtonY + kButton * 0.5f}, 28, Color::White());
  inviteCaption->gameObject().AddComponent<LocalizedText>()->term = StringName::Invite;
  screen->inviteButton = invite;
  screen->shareButton = RoundButton(p, "ShareButton", {1, 0.5f}, {-kSideX, kButtonY}, kButton,
                                    "icon_share", [screen] { screen->OnShare(); });

  // Stood on its side right of the pictures: the hint at the top, the stars down the middle,
  // inviting or sharing at the bottom.
  using Placement = BarArrangement::Placement;
  auto* column = p->AddComponent<BarArrangement>();
  column->Add(RectOf(hint), Placement::At({0.5f, 1}, {kButton, kButton}, {0, -120}));
  column->Add(RectOf(&screen->HintText->gameObject()),
              Placement::At({0.5f, 1}, {220, 40}, {0, -120 + kCaptionY - kButtonY}));
  column->Add(tray, Placement::At({0.5f, 0.5f}, {112, 500}, {0, -10}));
  for (int i = 0; i < kStars; ++i) {
    SceneObject* slot = tray->gameObject().FindChild("Star" + std::to_string(i + 1));
    const float y = ((kStars - 1) * 0.5f - i) * 90;
    column->Add(RectOf(slot), Placement::At({0.5f, 0.5f}, {84, 84}, {0, y}));
  }
  for (SceneObject* button : {invite, screen->shareButton.Get()})
    column->Add(RectOf(button), Placement::At({0.5f, 0}, {kButton, kButton}, {0, 150}));
}

}  // namespace

void BuildHogScreenScene(Scene& scene) {
  const float W = static_cast<float>(std::max(Device::screenWidth(), 1));
  const float H = static_cast<float>(std::max(Device::screenHeight(), 1));

  const PlayCameras cameras = BuildPlayCameras(scene);
  SceneObject* canvasObject = BuildPlayCanvas(scene);
  scene.CreateRoot("EventSystem")->AddComponent<EventSystem>();
  LocationAPI* hub = AttachLocationHub(*canvasObject, cameras.first, cameras.second);
  const SoundTable sounds = SoundTable::Load();
  if (!sounds.TimerClip.empty()) {
    auto* tick = canvasObject->AddComponent<AudioSource>();
    const auto clips = SoundTable::LoadClips({sounds.TimerClip});
    if (!clips.empty() && clips.front()) tick->SetClip(clips.front());
    tick->SetLoop(true);
    hub->AudioTimer = tick;
  }

  RectTransform* screenRect = UiFactory::Stretch("GameDifferencesDialog", canvasObject);
  SceneObject* s = &screenRect->gameObject();
  auto* screen = s->AddComponent<GameDifferencesDialog>();
  screen->Horizontale = W > H;
  screen->LandscapeCanvasHeight = kLandscapeCanvasHeight;
  screen->SideBarWidth = kSideBar;
  screen->SideBarMinHeight = kSideBarMinHeight;
  screen->backGround = &cameras.backdrop->gameObject();
  screen->Controller = MakeController(s, "Controller", cameras.first);
  screen->Controller2 = MakeController(s, "Controller2", cameras.second);

  // The two pictures meet half the banner's height above the middle; a fine inked line marks it.
  RectTransform* divider = RectTransform::Create("Divider", s);
  divider->anchorMin = {0, 0.5f};
  divider->anchorMax = {1, 0.5f};
  divider->sizeDelta = {0, kDivider};
  divider->anchoredPosition = {0, kBanner * 0.5f};
  Image* line = UiFactory::AddImage(divider, "");
  line->color = kInk;
  line->raycastTarget = false;
  screen->Divider = divider;

  RectTransform* top = Panel(s, "TopPanel", kPanel, 0);
  BuildTopPanel(top, screen);
  screen->TopPanel = top;
  RectTransform* bottom = Panel(s, "BottomPanel", kPanel, 1);
  BuildBottomPanel(bottom, screen);
  screen->BottomPanel = bottom;

  // Where the advertisement banner goes; the ads service draws over it.
  RectTransform* banner = RectTransform::Create("Banner", s);
  banner->anchorMin = {0, 0};
  banner->anchorMax = {1, 0};
  banner->pivot = {0.5f, 0};
  banner->sizeDelta = {0, kBanner};
  Image* bannerBack = UiFactory::AddImage(banner, "");
  bannerBack->color = kBannerColor;
  screen->Banner = banner;

  s->AddComponent<HogPlayDump>();

  AddPlayDialogs(canvasObject);
  AddPlayScreenEffects(canvasObject, s->FindChild("BottomPanel/HintButton"));
  FitLabelsToWidth(s, {"TopPanel/LevelText", "BottomPanel/HintText"});
}

void RegisterHogScreenScene(Engine& engine) {
  engine.RegisterScene("Hog", BuildHogScreenScene);
}

}  // namespace quill
