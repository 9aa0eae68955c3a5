#include "dialogs/result_panels.hpp"

#include <string>

#include "controls/control_templates.hpp"
#include "controls/ui_factory.hpp"
#include "dialogs/loose_dialog.hpp"
#include "dialogs/menu_panel_fit.hpp"
#include "dialogs/menu_text_fit.hpp"
#include "dialogs/result_dialog.hpp"
#include "dialogs/ui_switch.hpp"
#include "platform/engine/anim/animation.hpp"
#include "platform/engine/anim/clip_library.hpp"
#include "platform/engine/anim/skeleton_animation.hpp"
#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas_group.hpp"

namespace quill {

namespace {

using controls::ControlTemplates;
using controls::UiFactory;

constexpr Color kDim{0.05f, 0.04f, 0.08f, 0.62f};
constexpr float kPanelWidth = 460;
constexpr Color kQuietInk{0.1f, 0.45f, 0.41f, 1};

// The root every panel shares: covering the canvas, fading as a whole, with its clip player,
// its driver and a dimmed backdrop that takes every tap.
SimpleAnimationComponent* PanelRoot(SceneObject* canvas, const char* name, const char* clip,
                                    SceneObject** out) {
  RectTransform* root = UiFactory::Stretch(name, canvas);
  SceneObject* o = &root->gameObject();
  o->AddComponent<CanvasGroup>();
  auto* player = o->AddComponent<Animation>();
  ClipLibrary::AddTo(*player, ResultPanels::ClipSet, {clip});
  auto* driver = o->AddComponent<SimpleAnimationComponent>();
  driver->Anim = player;
  RectTransform* dim = UiFactory::Stretch("Backdrop", o);
  UiFactory::AddImage(dim, "")->color = kDim;
  // The panels are drawn for a 540 x 960 screen and take the same share of any canvas, fitted
  // again whenever the screen changes; the backdrop still covers the whole canvas.
  auto* fit = o->AddComponent<MenuPanelFit>();
  fit->Backdrop = &dim->gameObject();
  *out = o;
  return driver;
}

// A child that plays one looping clip of the set for as long as it is shown.
void Loop(SceneObject* o, const char* clip) {
  auto* player = o->AddComponent<Animation>();
  ClipLibrary::AddTo(*player, ResultPanels::ClipSet, {clip});
  // No code starts these loops; the player does so by itself.
  player->playAutomatically = true;
}

// The ribbon across the panel's top edge; the title regions are built inside it.
RectTransform* Ribbon(SceneObject* panel) {
  // Anchored to the middle of the top edge, so it sits alike on both panels although one is 600
  // tall and the other 630.
  RectTransform* title = UiFactory::Rect("Title", panel, {0.5f, 1}, {404, 92}, {0, 8});
  UiFactory::AddImage(title, "panel_title", Image::Type::Sliced)->raycastTarget = false;
  return title;
}

// One title region: a white bold line (two when it must) on the ribbon.
Text* TitleRegion(RectTransform* ribbon, const char* name, Text** label, float size, bool wrap) {
  RectTransform* region = UiFactory::Stretch(name, &ribbon->gameObject());
  RectTransform* textRect = UiFactory::Stretch("Text", &region->gameObject(), 0);
  // On a stretched rectangle sizeDelta is relative to the parent: within the 404 by 92 ribbon the
  // text gets 348 by 72.
  textRect->sizeDelta = {-56, -20};
  textRect->anchoredPosition = {0, 8};
  Text* text = UiFactory::AddText(textRect, "", size, Color::White());
  text->bold = true;
  text->wrap = wrap;
  text->lineSpacing = 0.9f;
  *label = text;
  return text;
}

// Precondition: the button has a child named Caption that carries a Text, as the template's
// buttons do.
Text* CaptionOf(controls::Button* button) {
  return button->gameObject().FindChild("Caption")->GetComponent<Text>();
}

}  // namespace

ResultDialog* ResultPanels::BuildResultDialog(SceneObject* canvas) {
  SceneObject* o = nullptr;
  SimpleAnimationComponent* driver = PanelRoot(canvas, "ResultDialog", "result_open", &o);

  RectTransform* panelRect = UiFactory::Rect("Panel", o, {0.5f, 0.5f}, {kPanelWidth, 600}, {0, -6});
  UiFactory::AddImage(panelRect, "panel", Image::Type::Sliced);
  SceneObject* panel = &panelRect->gameObject();

  // The mascot's stage: rays turning behind it, the rabbit landing on a soft shadow.
  RectTransform* stage = UiFactory::Rect("Stage", panel, {0.5f, 1}, {360, 300}, {0, -262});
  RectTransform* rays =
      UiFactory::Rect("Rays", &stage->gameObject(), {0.5f, 0.5f}, {380, 380}, {0, 14});
  UiFactory::AddImage(rays, "result_rays")->raycastTarget = false;
  Loop(&rays->gameObject(), "result_rays_spin");
  RectTransform* shadow =
      UiFactory::Rect("Shadow", &stage->gameObject(), {0.5f, 0.5f}, {150, 26}, {0, -96});
  Image* shadowImage = UiFactory::AddImage(shadow, "found_circle");
  shadowImage->color = {0.36f, 0.27f, 0.21f, 0.18f};
  shadowImage->raycastTarget = false;
  SceneObject* rabbit = SceneObject::Create("Rabbit", &stage->gameObject());
  rabbit->SetLocalPosition({0, -20, 0});
  rabbit->SetLocalScale({0.62f, 0.62f, 1});
  auto* skeleton = rabbit->AddComponent<SkeletonAnimation>();
  skeleton->skeletonName = "rabbit";

  RectTransform* confetti = UiFactory::Rect("Confetti", panel, {0.5f, 1}, {440, 160}, {0, -30});
  UiFactory::AddImage(confetti, "result_confetti")->raycastTarget = false;

  // Title regions. The level's number belongs to the normal one, so a player who has done every
  // level sees only the second title.
  RectTransform* ribbon = Ribbon(panel);
  Text* title = nullptr;
  Text* soonTitle = nullptr;
  TitleRegion(ribbon, "CommonRegion", &title, 30, false);
  TitleRegion(ribbon, "SoonRegion", &soonTitle, 24, true);
  SceneObject* common = ribbon->gameObject().FindChild("CommonRegion");
  SceneObject* soon = ribbon->gameObject().FindChild("SoonRegion");
  // Three gold stars where the level's number would be.
  const float starX[] = {-58, 0, 58};
  for (int i = 0; i < 3; ++i) {
    const float size = i == 1 ? 56 : 44;
    RectTransform* star = UiFactory::Rect("Star" + std::to_string(i + 1), soon, {0.5f, 0},
                                          {size, size}, {starX[i], i == 1 ? -36.0f : -30.0f});
    UiFactory::AddImage(star, "icon_star_on")->raycastTarget = false;
  }
  RectTransform* levelRect =
      UiFactory::Rect("CurrentLevel", common, {0.5f, 0}, {320, 44}, {0, -34});
  Text* level = UiFactory::AddText(levelRect, "", 28, ControlTemplates::Ink);
  level->bold = true;
  level->wrap = false;
  // A daily picture's line names its date, longer than a level's number in every language.
  level->gameObject().AddComponent<MenuTextFit>()->MaxSize = level->fontSize;

  // The like counter: the whole pill is the heart's button, the count is drawn over it.
  RectTransform* likeRect = UiFactory::Rect("FakeLike", panel, {0.5f, 0}, {210, 68}, {0, 164});
  Image* pill = UiFactory::AddImage(likeRect, "result_like_pill", Image::Type::Sliced);
  auto* likeButton = likeRect->gameObject().AddComponent<Button>();
  likeButton->targetGraphic = pill;
  RectTransform* heartRect =
      UiFactory::Rect("Heart", &likeRect->gameObject(), {0, 0.5f}, {64, 64}, {40, 4});
  Image* heart = UiFactory::AddImage(heartRect, "icon_heart_off");
  heart->raycastTarget = false;
  auto* toggle = likeRect->gameObject().AddComponent<UISwitch>();
  toggle->TargetImage = heart;
  toggle->OnSprite = AssetCache::LoadSprite("ui/icon_heart_on.png");
  toggle->OffSprite = AssetCache::LoadSprite("ui/icon_heart_off.png");
  auto* heartPlayer = likeRect->gameObject().AddComponent<Animation>();
  ClipLibrary::AddTo(*heartPlayer, ClipSet, {ResultDialog::LikeClip, ResultDialog::UnlikeClip});
  RectTransform* countRect = UiFactory::Rect("LikeCount", panel, {0.5f, 0}, {130, 50}, {30, 167});
  Text* count =
      UiFactory::AddText(countRect, "", 28, ControlTemplates::Ink, TextAlignment::MiddleLeft);
  count->bold = true;
  count->wrap = false;

  // A daily picture's days in a row, where the like counter stands after a level in order.
  RectTransform* streakRect = UiFactory::Rect("DailyStreak", panel, {0.5f, 0}, {420, 50}, {0, 167});
  Text* streak = UiFactory::AddText(streakRect, "", 30, ControlTemplates::Ink);
  streak->bold = true;
  streak->wrap = false;
  streak->gameObject().AddComponent<MenuTextFit>()->MaxSize = streak->fontSize;
  streakRect->gameObject().SetActive(false);

  controls::Button* ok = ControlTemplates::MakeButton(panel, {0.5f, 0}, {0, 74}, {340, 92},
                                                      ControlTemplates::Teal, "");
  ok->gameObject().SetName("OkButton");
  Text* okCaption = CaptionOf(ok);
  okCaption->fontSize = 28;
  okCaption->wrap = false;

  auto* dialog = o->AddComponent<ResultDialog>();
  dialog->Anim = driver;
  dialog->Title = title;
  dialog->soonTitle = soonTitle;
  dialog->CurrentLevelCaption = level;
  dialog->FakeLikeCaption = count;
  dialog->DailyStreakCaption = streak;
  dialog->commonRegionTitle = common;
  dialog->soonRegionTitle = soon;
  dialog->OkButtonAndroid = &ok->gameObject();
  dialog->OkCaptionAndroid = okCaption;
  dialog->SkeletonAnim = skeleton;
  dialog->FakeLikeToggle = toggle;
  ok->clickedEvent.Add(dialog, &ResultDialog::OnOK);
  likeButton->ClickEvent.Add(dialog, &ResultDialog::OnFakeLike);
  return dialog;
}

// Shares root, ribbon and width with the result panel but has a clock for its stage. Its three
// choices stand on the bottom edge at heights 262, 148 and 58, from the most prominent to the
// quietest.
LooseDialog* ResultPanels::BuildLooseDialog(SceneObject* canvas) {
  SceneObject* o = nullptr;
  SimpleAnimationComponent* driver = PanelRoot(canvas, "LooseDialog", "loose_open", &o);

  RectTransform* panelRect = UiFactory::Rect("Panel", o, {0.5f, 0.5f}, {kPanelWidth, 630}, {0, 0});
  UiFactory::AddImage(panelRect, "panel", Image::Type::Sliced);
  SceneObject* panel = &panelRect->gameObject();

  RectTransform* stage = UiFactory::Rect("Stage", panel, {0.5f, 1}, {200, 200}, {0, -186});
  RectTransform* clock = UiFactory::Rect("Clock", &stage->gameObject(), {0.5f, 0.5f}, {176, 176});
  UiFactory::AddImage(clock, "result_clock")->raycastTarget = false;
  // The loop has its own player on the clock, so it runs independently of the root's open clip.
  Loop(&clock->gameObject(), "loose_clock_ring");

  RectTransform* ribbon = Ribbon(panel);
  Text* title = nullptr;
  // One region is enough here, as this panel has a single title.
  TitleRegion(ribbon, "Region", &title, 30, false);

  controls::Button* use = ControlTemplates::MakeButton(panel, {0.5f, 0}, {0, 262}, {380, 96},
                                                       ControlTemplates::Teal, "");
  use->gameObject().SetName("ExtraTimeButton");
  RectTransform* icon = UiFactory::Rect("Video", &use->gameObject(), {0, 0.5f}, {72, 72}, {58, 4});
  UiFactory::AddImage(icon, "icon_video_hints")->raycastTarget = false;
  Text* useCaption = CaptionOf(use);
  useCaption->fontSize = 28;
  useCaption->wrap = false;
  auto* useCaptionRect = useCaption->gameObject().GetComponent<RectTransform>();
  // Narrowed and moved to the right, to leave the left end of the button to the video icon.
  useCaptionRect->sizeDelta = {-110, 0};
  useCaptionRect->anchoredPosition = {38, 3};

  controls::Button* restart = ControlTemplates::MakeButton(panel, {0.5f, 0}, {0, 148}, {380, 84},
                                                           ControlTemplates::Coral, "");
  restart->gameObject().SetName("RestartButton");
  Text* restartCaption = CaptionOf(restart);
  restartCaption->fontSize = 28;
  restartCaption->wrap = false;

  // The quiet way out: a plain line of teal text, a link rather than a button.
  RectTransform* showMeRect = UiFactory::Rect("ShowMeButton", panel, {0.5f, 0}, {320, 56}, {0, 58});
  Text* showMeCaption = UiFactory::AddText(showMeRect, "", 26, kQuietInk);
  showMeCaption->bold = true;
  showMeCaption->wrap = false;
  // The text is the only graphic on this object, so it has to take raycasts itself for a tap to
  // reach the button.
  showMeCaption->raycastTarget = true;
  auto* showMe = showMeRect->gameObject().AddComponent<Button>();

  auto* dialog = o->AddComponent<LooseDialog>();
  dialog->Anim = driver;
  dialog->Title = title;
  dialog->ButtonCaption = useCaption;
  dialog->RestartLevel = restartCaption;
  dialog->ShowMeCaption = showMeCaption;
  use->clickedEvent.Add(dialog, &LooseDialog::OnUse);
  // Restarting goes through the dialog's OnClose; there is no separate restart handler bound here.
  restart->clickedEvent.Add(dialog, &LooseDialog::OnClose);
  showMe->ClickEvent.Add(dialog, &LooseDialog::OnShowMe);
  return dialog;
}

// The loose panel is built second and so stacks above the result panel. The returned pointers can
// be dropped because each dialog lives on its own object under the canvas.
void ResultPanels::Build(SceneObject* canvas) {
  BuildResultDialog(canvas);
  BuildLooseDialog(canvas);
}

}  // namespace quill
