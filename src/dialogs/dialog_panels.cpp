#include "dialogs/dialog_panels.hpp"

#include "app/localization/localized_text.hpp"
#include "controls/control_templates.hpp"
#include "controls/ui_factory.hpp"
#include "dialogs/black_dialog.hpp"
#include "dialogs/block_dialog.hpp"
#include "dialogs/loader_dialog.hpp"
#include "dialogs/menu_panel_fit.hpp"
#include "dialogs/menu_text_fit.hpp"
#include "dialogs/message_box_dialog.hpp"
#include "platform/engine/anim/animation.hpp"
#include "platform/engine/anim/clip_library.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas_group.hpp"

namespace quill {

namespace {

using controls::ControlTemplates;
using controls::UiFactory;

// An alpha of 0.55 lets 45% of the picture behind show through.
constexpr Color kDim{0.05f, 0.04f, 0.08f, 0.55f};

// The root every panel shares: covering the canvas, with its clip player and driver.
SimpleAnimationComponent* PanelRoot(SceneObject* canvas, const char* name, const char* clip,
                                    RectTransform** out) {
  RectTransform* root = UiFactory::Stretch(name, canvas);
  SceneObject* o = &root->gameObject();
  auto* player = o->AddComponent<Animation>();
  // The player gets just the one clip its panel asks for, by its name in the "dialogs" set.
  ClipLibrary::AddTo(*player, DialogPanels::ClipSet, {clip});
  auto* driver = o->AddComponent<SimpleAnimationComponent>();
  driver->Anim = player;
  *out = root;
  return driver;
}

// A full-screen area that takes every tap, so nothing under a panel can be touched.
Image* Backdrop(SceneObject* parent, const char* name, Color color) {
  RectTransform* area = UiFactory::Stretch(name, parent);
  // An image without a sprite still catches taps: raycastTarget keeps its default here, while
  // pictures that must not catch them switch it off.
  Image* image = UiFactory::AddImage(area, "");
  image->color = color;
  return image;
}

}  // namespace

MessageBoxDialog* DialogPanels::BuildMessageBox(SceneObject* canvas) {
  RectTransform* root = nullptr;
  SimpleAnimationComponent* driver = PanelRoot(canvas, "MessageBoxDialog", "panel_open", &root);
  SceneObject* o = &root->gameObject();
  o->AddComponent<CanvasGroup>();

  Image* dim = Backdrop(o, "Fullscreen", kDim);
  auto* outside = dim->gameObject().AddComponent<Button>();
  outside->pressedColor = Color::White();

  // Laid out for a 540 x 960 screen and scaled to the canvas it opens on, as the menus are:
  // the play screen's canvas is 1080 units wide, the check scenes' 540.
  RectTransform* panel =
      UiFactory::Rect("Panel", MenuPanelFit::AddHolder(o), {0.5f, 0.5f}, {460, 430}, {0, 10});
  UiFactory::AddImage(panel, "panel", Image::Type::Sliced);
  SceneObject* p = &panel->gameObject();

  RectTransform* bar = UiFactory::Rect("TitleBar", p, {0.5f, 1}, {360, 72}, {0, 0});
  UiFactory::AddImage(bar, "panel_title", Image::Type::Sliced)->raycastTarget = false;
  RectTransform* titleRect = UiFactory::Stretch("Title", &bar->gameObject());
  titleRect->anchoredPosition = {0, 5};
  // Clear of the ribbon's rounded ends; a long title (a daily picture's date) shrinks to fit.
  titleRect->sizeDelta = {-36, 0};
  Text* title = UiFactory::AddText(titleRect, "", 28, Color::White());
  title->bold = true;
  title->wrap = false;
  title->gameObject().AddComponent<MenuTextFit>()->MaxSize = title->fontSize;

  RectTransform* messageRect = UiFactory::Rect("Message", p, {0.5f, 0.5f}, {390, 210}, {0, 30});
  Text* message = UiFactory::AddText(messageRect, "", 26, ControlTemplates::Ink);

  // The update layout: the picture on the left, the shorter message beside it.
  RectTransform* picture = UiFactory::Rect("Image", p, {0.5f, 0.5f}, {140, 140}, {-122, 36});
  UiFactory::AddImage(picture, "update_phone")->raycastTarget = false;
  RectTransform* message2Rect = UiFactory::Rect("Message2", p, {0.5f, 0.5f}, {240, 210}, {70, 36});
  Text* message2 =
      UiFactory::AddText(message2Rect, "", 24, ControlTemplates::Ink, TextAlignment::MiddleLeft);

  auto* ok =
      ControlTemplates::MakeButton(p, {0.5f, 0}, {0, 74}, {240, 72}, ControlTemplates::Teal, "OK");
  ok->gameObject().SetName("OkButton");
  auto* yes = ControlTemplates::MakeButton(p, {0.5f, 0}, {-104, 74}, {190, 72},
                                           ControlTemplates::Teal, "Yes");
  yes->gameObject().SetName("YesButton");
  auto* no = ControlTemplates::MakeButton(p, {0.5f, 0}, {104, 74}, {190, 72},
                                          ControlTemplates::Coral, "No");
  no->gameObject().SetName("NoButton");

  auto caption = [](controls::Button* b) {
    return b->gameObject().FindChild("Caption")->GetComponent<Text>();
  };
  // The captions are the panel's own until a variant changes them. They are filled when they
  // start, which is before the box hides itself on its first frame: the box comes last.
  const std::pair<controls::Button*, StringName> captions[] = {
      {ok, StringName::Ok}, {yes, StringName::Yes}, {no, StringName::No}};
  for (const auto& [button, term] : captions)
    caption(button)->gameObject().AddComponent<LocalizedText>()->term = term;

  auto* box = o->AddComponent<MessageBoxDialog>();
  box->Anim = driver;
  box->Title = title;
  box->Message = message;
  box->Message2 = message2;
  box->ImageObject = &picture->gameObject();
  box->OkButton = &ok->gameObject();
  box->YesButton = &yes->gameObject();
  box->NoButton = &no->gameObject();
  box->OkCaption = caption(ok);
  box->YesCaption = caption(yes);
  box->NoCaption = caption(no);
  ok->clickedEvent.Add(box, &MessageBoxDialog::OnOK);
  yes->clickedEvent.Add(box, &MessageBoxDialog::OnOK);
  no->clickedEvent.Add(box, &MessageBoxDialog::OnClose);
  outside->ClickEvent.Add(box, &MessageBoxDialog::OnFullscreen);
  return box;
}

BlackDialog* DialogPanels::BuildBlackDialog(SceneObject* canvas) {
  RectTransform* root = nullptr;
  SimpleAnimationComponent* driver = PanelRoot(canvas, "BlackDialog", "black_fade", &root);
  // Black from the start: the one who shows it first (the start screen) clears it.
  UiFactory::AddImage(root, "")->color = Color::Black();
  auto* black = root->gameObject().AddComponent<BlackDialog>();
  black->Anim = driver;
  return black;
}

BlockDialog* DialogPanels::BuildBlockDialog(SceneObject* canvas) {
  // No player or driver here: the blocker comes and goes at once, so there is no play whose end
  // must be told.
  RectTransform* root = UiFactory::Stretch("BlockDialog", canvas);
  UiFactory::AddImage(root, "")->color = {0, 0, 0, 0.25f};
  RectTransform* captionRect =
      UiFactory::Rect("Caption", &root->gameObject(), {0.5f, 0.5f}, {420, 80});
  Text* caption = UiFactory::AddText(captionRect, "", 30, Color::White());
  caption->bold = true;
  auto* block = root->gameObject().AddComponent<BlockDialog>();
  block->Caption = caption;
  return block;
}

LoaderDialog* DialogPanels::BuildLoaderDialog(SceneObject* canvas) {
  RectTransform* root = UiFactory::Stretch("LoaderDialog", canvas);
  SceneObject* o = &root->gameObject();
  // Takes the taps for the whole canvas; the spinner is made after it so that it lies on top.
  Backdrop(o, "Dim", {0, 0, 0, 0.35f});
  RectTransform* spinner = UiFactory::Rect("Spinner", o, {0.5f, 0.5f}, {96, 96});
  UiFactory::AddImage(spinner, "tap_ring")->raycastTarget = false;
  auto* player = o->AddComponent<Animation>();
  ClipLibrary::AddTo(*player, ClipSet, {"loader_spin"});
  // No driver is added to start the spin, so the player has to start it by itself.
  player->playAutomatically = true;
  return o->AddComponent<LoaderDialog>();
}

}  // namespace quill
