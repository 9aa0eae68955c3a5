/*
 * Builds the menu dialogs in code: each Build method creates a root on the canvas, lays out a
 * panel with its labels and buttons, adds the dialog component, and then wires fields and click
 * events to it. The small helpers at the top make the shared pieces, and positions are in the 540
 * x 960 units of the holder that MenuPanelFit scales. Text comes from three places: the string
 * table through SceneText, the builder itself, or the dialog, which receives the labels left empty
 * here. Offer counts and the invite figures are read from the configuration once, while building.
 */
#include "dialogs/menu_panels.hpp"

#include <string>
#include <utility>

#include "app/config/data_base.hpp"
#include "app/localization/localized_text.hpp"
#include "controls/control_templates.hpp"
#include "controls/remaining_stars.hpp"
#include "controls/ui_factory.hpp"
#include "dialogs/dialogs_dump.hpp"
#include "dialogs/exit_dialog.hpp"
#include "dialogs/invite_dialog.hpp"
#include "dialogs/menu_panel_fit.hpp"
#include "dialogs/menu_text_fit.hpp"
#include "dialogs/pause_dialog.hpp"
#include "dialogs/rate_us_dialog.hpp"
#include "dialogs/record_dialog.hpp"
#include "dialogs/shop_button.hpp"
#include "dialogs/shop_dialog.hpp"
#include "dialogs/start_dialog.hpp"
#include "dialogs/ui_remove_ads_button.hpp"
#include "platform/engine/anim/animation.hpp"
#include "platform/engine/anim/clip_library.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/canvas_group.hpp"

namespace quill {

namespace {

using controls::ControlTemplates;
using controls::UiFactory;

constexpr Color kDim{0.05f, 0.04f, 0.08f, 0.6f};
constexpr Color kInk = ControlTemplates::Ink;
// Partly transparent, for text that should stand back: the version line and the start screen's
// message.
constexpr Color kSoftInk{0.36f, 0.27f, 0.21f, 0.7f};
constexpr Color kTealInk{0.09f, 0.45f, 0.41f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// The root of a modal panel: covering the canvas, faded as one, with its clip player and
// driver, and a dimmed backdrop that keeps taps from what lies under it.
SimpleAnimationComponent* ModalRoot(SceneObject* canvas, const char* name, SceneObject** out) {
  RectTransform* root = UiFactory::Stretch(name, canvas);
  SceneObject* o = &root->gameObject();
  o->AddComponent<CanvasGroup>();
  auto* player = o->AddComponent<Animation>();
  ClipLibrary::AddTo(*player, MenuPanels::ClipSet, {"menu_open"});
  auto* driver = o->AddComponent<SimpleAnimationComponent>();
  driver->Anim = player;
  // A child of the root and not of the holder, so MenuPanelFit's scaling does not touch it and it
  // keeps covering the canvas. It is created before Panel adds the holder, which makes it the
  // earlier sibling.
  UiFactory::AddImage(UiFactory::Stretch("Fullscreen", o), "")->color = kDim;
  *out = o;
  return driver;
}

// The pause panel's size and place; the record panel takes them too, to cover it.
constexpr Vector2 kPauseSize{488, 868};
constexpr Vector2 kPauseOffset{0, -4};

// Makes a new holder under the root on each call, so a dialog calls it once. Sizes are in holder
// units: a panel 488 wide leaves 26 on either side of the 540.
SceneObject* Panel(SceneObject* root, Vector2 size, Vector2 offset = {0, 0}) {
  RectTransform* panel =
      UiFactory::Rect("Panel", MenuPanelFit::AddHolder(root), {0.5f, 0.5f}, size, offset);
  UiFactory::AddImage(panel, "panel", Image::Type::Sliced);
  return &panel->gameObject();
}

// Starts with empty text. The caller sets it, passes the label to SceneText, or hands it to the
// dialog to fill.
Text* Label(SceneObject* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 position,
            float fontSize, Color color, TextAlignment alignment = TextAlignment::MiddleCenter) {
  RectTransform* rt = UiFactory::Rect(name, parent, anchor, size, position);
  return UiFactory::AddText(rt, "", fontSize, color, alignment);
}

// A one-line label that shrinks to stay inside its box in every language.
Text* Fit(Text* label) {
  label->wrap = false;
  // The font size at this moment becomes the upper limit, so set the size before calling Fit; a
  // later change of fontSize does not move the limit.
  label->gameObject().AddComponent<MenuTextFit>()->MaxSize = label->fontSize;
  return label;
}

// A label that fills itself from the string table when it starts: text the dialog's code does
// not own.
Text* SceneText(Text* label, StringName term) {
  label->gameObject().AddComponent<LocalizedText>()->term = term;
  return label;
}

// The ribbon across the panel's top edge and its title.
Text* TitleBar(SceneObject* panel, float width) {
  RectTransform* bar = UiFactory::Rect("TitleBar", panel, {0.5f, 1}, {width, 76}, {0, -2});
  UiFactory::AddImage(bar, "panel_title", Image::Type::Sliced)->raycastTarget = false;
  RectTransform* titleRect = UiFactory::Stretch("Title", &bar->gameObject(), 0);
  // On a stretched rect the size is relative to the parent, so a bar of 320 leaves 272 for the
  // title, 24 clear at either end.
  titleRect->sizeDelta = {-48, 0};
  titleRect->anchoredPosition = {0, 5};
  Text* title = UiFactory::AddText(titleRect, "", 30, kWhite);
  title->bold = true;
  return Fit(title);
}

Image* Icon(SceneObject* parent, const char* name, const std::string& sprite, Vector2 anchor,
            Vector2 size, Vector2 position) {
  Image* image = UiFactory::AddImage(UiFactory::Rect(name, parent, anchor, size, position), sprite);
  // Icons let taps through. Many of them lie on a button, and the tap has to reach the button
  // below.
  image->raycastTarget = false;
  return image;
}

// A picture that presses like the kit's buttons: the close cross, the link tiles.
controls::Button* IconButton(SceneObject* parent, const char* name, const std::string& sprite,
                             Vector2 anchor, Vector2 size, Vector2 position) {
  RectTransform* rt = UiFactory::Rect(name, parent, anchor, size, position);
  UiFactory::AddImage(rt, sprite);
  auto* player = rt->gameObject().AddComponent<Animation>();
  // The clips come from the kit's own set under the same names, so a picture button presses and
  // releases like the others. A picture button without them would have no press movement to play.
  ClipLibrary::AddTo(*player, ControlTemplates::ClipSet, {"button_down", "button_up"});
  return rt->gameObject().AddComponent<controls::Button>();
}

// A band across the panel (a setting, a figure of the record): the row art with its icon at
// the left and a bold one-line caption after it. Answers the caption; the band is its parent.
Text* Band(SceneObject* panel, const std::string& name, float height, float y, const char* icon,
           float iconSize, Vector2 captionSize, float captionX, float fontSize) {
  // Anchored to the panel's top centre, so y is the distance down to the band's middle and is
  // negative.
  RectTransform* row = UiFactory::Rect(name + "Row", panel, {0.5f, 1}, {432, height}, {0, y});
  UiFactory::AddImage(row, "menu_row", Image::Type::Sliced)->raycastTarget = false;
  SceneObject* r = &row->gameObject();
  // Places the icon's left edge 17 from the band's end whatever its size: 54 gives a centre at 44,
  // and 44 - 27 is 17. The caption's x is a centre as well: 220 wide at 192 starts at 82, 11 after
  // that icon.
  Icon(r, "Icon", icon, {0, 0.5f}, {iconSize, iconSize}, {iconSize / 2 + 17, 1});
  Text* caption = Label(r, "Caption", {0, 0.5f}, captionSize, {captionX, 1}, fontSize, kInk,
                        TextAlignment::MiddleLeft);
  caption->bold = true;
  return Fit(caption);
}

controls::Button* CloseButton(SceneObject* panel) {
  // The centre lies 20 inside the panel's top right corner and half the cross is 38, so it sticks
  // out by 18 on both sides.
  return IconButton(panel, "CloseButton", "icon_close", {1, 1}, {76, 76}, {-20, -20});
}

controls::Button* KitButton(SceneObject* parent, const char* name, Vector2 anchor, Vector2 position,
                            Vector2 size, Color color) {
  controls::Button* b = ControlTemplates::MakeButton(parent, anchor, position, size, color, "");
  // The kit's name is replaced so that the button can be found by its role in the dialog.
  b->gameObject().SetName(name);
  // The caption keeps clear of the rounded ends and shrinks to stay inside them.
  Text* caption = b->gameObject().FindChild("Caption")->GetComponent<Text>();
  // Relative to the stretched caption's parent, so 18 stays free at each end: a button 178 wide
  // leaves 142 for the words.
  caption->GetComponent<RectTransform>()->sizeDelta = {-36, 0};
  Fit(caption);
  return b;
}

// Relies on the kit giving its button a child named "Caption" that carries a Text; renaming that
// child in the kit breaks this and KitButton alike. Use it on kit buttons, not on those from
// IconButton, which have no such child.
Text* Caption(controls::Button* button) {
  return button->gameObject().FindChild("Caption")->GetComponent<Text>();
}

// An offer card of the shop: a picture, a line under it and its button at the bottom.
SceneObject* Card(SceneObject* parent, const char* name, Vector2 position, Vector2 size,
                  const std::string& icon, Text** line) {
  // The card object is the result, and the line under the picture comes back through the last
  // parameter with its text still empty for the caller to fill.
  RectTransform* rt = UiFactory::Rect(name, parent, {0.5f, 0.5f}, size, position);
  UiFactory::AddImage(rt, "menu_card", Image::Type::Sliced)->raycastTarget = false;
  SceneObject* card = &rt->gameObject();
  Icon(card, "Icon", icon, {0.5f, 1}, {88, 88}, {0, -56});
  *line = Label(card, "Line", {0.5f, 1}, {size.x - 24, 36}, {0, -118}, 28, kInk);
  (*line)->bold = true;
  Fit(*line);
  return card;
}

// A paid hint pack: the count of hints and a buy button with the store price.
void PackCard(SceneObject* group, ShopDialog::LootName product, int hints, float x) {
  // The card is named after its product. The second pack has a card in two rows, so a search by
  // that name should start from the row and not from the panel.
  Text* line = nullptr;
  SceneObject* card =
      Card(group, ShopDialog::ToString(product), {x, 0}, {206, 214}, "coin_hint", &line);
  line->text = "\xC3\x97" + std::to_string(hints);
  controls::Button* buy =
      KitButton(card, "BuyButton", {0.5f, 0}, {0, 42}, {178, 62}, ControlTemplates::Teal);
  // The button's caption is left empty and given to ShopButton as the place for the price, so no
  // text must be set on it here.
  auto* shop = buy->gameObject().AddComponent<ShopButton>();
  shop->ProductID = product;
  shop->PriceText = Caption(buy);
}

// The configuration when its holder is awake; the record's own defaults when a scene builds the
// panels in the same batch as the holder.
const MetagameConfig& Config() {
  // Static, so the returned reference stays valid after the call.
  static const MetagameConfig defaults;
  return DataBase::Instance() ? DataBase::MetagameConfig() : defaults;
}

// The configured count wins, so the card shows what the configuration grants. The product is
// matched by its text ID, and the first hint resource decides. A product that is not configured,
// or has no hint among its resources, falls back to the usual figures.
int HintsOf(ShopDialog::LootName product) {
  // Indexed by the enum's own value, which must be 0 to 5. A new hint pack needs its entry here,
  // at the position of its value.
  static constexpr int kUsual[] = {0, 5, 10, 25, 50, 100};
  for (const ProductConfig& p : Config().Products) {
    if (p.ID != ShopDialog::ToString(product)) continue;
    for (const DifferenceResourceNameConfig& r : p.Resources)
      if (r.Name == DifferenceResourceName::Hint) return r.Count;
  }
  return kUsual[static_cast<int>(product)];
}

// An offer group: a row of the panel that the shop shows or hides as one.
SceneObject* OfferRow(SceneObject* panel, const char* name, float y) {
  // The rows are placed at -162, -390 and -618: a step of 228, which is the height of 214 and a
  // gap of 14.
  return &UiFactory::Rect(name, panel, {0.5f, 1}, {440, 214}, {0, y})->gameObject();
}

void PackRow(SceneObject* row, ShopDialog::LootName left, ShopDialog::LootName right) {
  // Cards of 206 centred at -111 and 111 span -214 to -8 and 8 to 214, which leaves a gap of 16
  // and fits the row's 440.
  PackCard(row, left, HintsOf(left), -111);
  PackCard(row, right, HintsOf(right), 111);
}

}  // namespace

// Builds every offer row at once; ShopDialog receives the row objects and decides which of them
// are seen. The dialog component comes last, when the parts it refers to exist.
ShopDialog* MenuPanels::BuildShop(SceneObject* canvas) {
  SceneObject* o = nullptr;
  SimpleAnimationComponent* driver = ModalRoot(canvas, "ShopDialog", &o);
  SceneObject* p = Panel(o, {488, 764}, {0, -6});
  Text* title = TitleBar(p, 320);
  controls::Button* close = CloseButton(p);

  // The free offers: a hint a day and three for a video.
  SceneObject* free = OfferRow(p, "FreeOffers", -162);
  Text* freeLine = nullptr;
  SceneObject* freeCard = Card(free, "FreeHint", {-111, 0}, {206, 214}, "icon_hint", &freeLine);
  SceneText(freeLine, StringName::Free);
  // Sits at the upper right of the hint picture, and is given to the shop as its notification
  // mark.
  Image* badge = Icon(freeCard, "Badge", "badge", {0.5f, 1}, {44, 44}, {40, -26});
  controls::Button* claim =
      KitButton(freeCard, "FreeHintButton", {0.5f, 0}, {0, 42}, {178, 62}, ControlTemplates::Teal);
  SceneText(Caption(claim), StringName::Claim);
  // Has the same place and size as the claim button and starts hidden, so the countdown can stand
  // in for the button without moving the card. The two are meant to alternate: shown together, one
  // would cover the other.
  RectTransform* timer = UiFactory::Rect("FreeHintTimer", freeCard, {0.5f, 0}, {178, 62}, {0, 42});
  UiFactory::AddImage(timer, "button_cream", Image::Type::Sliced)->raycastTarget = false;
  Icon(&timer->gameObject(), "Clock", "menu_clock", {0, 0.5f}, {36, 36}, {30, 3});
  Text* timerText =
      Label(&timer->gameObject(), "Time", {0.5f, 0.5f}, {120, 40}, {16, 3}, 24, kTealInk);
  timerText->bold = true;
  timerText->wrap = false;
  timer->gameObject().SetActive(false);

  Text* videoLine = nullptr;
  SceneObject* videoCard =
      Card(free, "VideoHints", {111, 0}, {206, 214}, "icon_video_hints", &videoLine);
  // Taken from the constant the shop declares, so the promise on the card changes along with it.
  videoLine->text = "+" + std::to_string(ShopDialog::HintsForVideo);
  controls::Button* video =
      KitButton(videoCard, "VideoButton", {0.5f, 0}, {0, 42}, {178, 62}, ControlTemplates::Gold);
  // The video button has a play sign in place of words, so its caption stays empty.
  Icon(&video->gameObject(), "Play", "menu_play", {0.5f, 0.5f}, {40, 40}, {2, 4});

  // Hint packs by what the player has bought; the last row is remove-ads or the big packs.
  SceneObject* pack1 = OfferRow(p, "Pack1", -390);
  PackRow(pack1, ShopDialog::LootName::hint_pack_1, ShopDialog::LootName::hint_pack_2);
  SceneObject* pack2 = OfferRow(p, "Pack2", -390);
  PackRow(pack2, ShopDialog::LootName::hint_pack_2, ShopDialog::LootName::hint_pack_3);
  SceneObject* pack5 = OfferRow(p, "Pack5", -618);
  PackRow(pack5, ShopDialog::LootName::hint_pack_4, ShopDialog::LootName::hint_pack_5);

  SceneObject* removeAds = OfferRow(p, "RemoveAdsProduct", -618);
  RectTransform* adsCard = UiFactory::Stretch("Card", removeAds);
  UiFactory::AddImage(adsCard, "menu_card", Image::Type::Sliced)->raycastTarget = false;
  SceneObject* ac = &adsCard->gameObject();
  Icon(ac, "Icon", "icon_remove_ads", {0, 0.5f}, {128, 128}, {92, 4});
  // Placed from the right edge: 262 wide with its centre 151 in, it starts at 158 of the row's
  // 440, just after the icon, which ends at 156.
  Text* adsLine = Label(ac, "Line", {1, 1}, {262, 96}, {-151, -64}, 28, kInk);
  adsLine->bold = true;
  SceneText(adsLine, StringName::RemoveAds);
  controls::Button* buyAds =
      KitButton(ac, "BuyButton", {1, 0}, {-151, 42}, {230, 62}, ControlTemplates::Coral);
  auto* adsButton = buyAds->gameObject().AddComponent<ShopButton>();
  adsButton->ProductID = ShopDialog::LootName::remove_ads;
  adsButton->PriceText = Caption(buyAds);

  RectTransform* restoreRect = UiFactory::Rect("RestoreButton", p, {0.5f, 0}, {300, 40}, {0, 26});
  Text* restoreText = UiFactory::AddText(restoreRect, "", 20, kTealInk);
  // There is no image on this object, so the text itself has to catch the tap for the Button added
  // below.
  restoreText->raycastTarget = true;
  SceneText(restoreText, StringName::RestorePurchases);
  auto* restore = restoreRect->gameObject().AddComponent<Button>();

  auto* shop = o->AddComponent<ShopDialog>();
  shop->Anim = driver;
  shop->Caption = title;
  shop->RestoreButton = &restoreRect->gameObject();
  shop->removeAdsProduct = removeAds;
  shop->pack1 = pack1;
  shop->pack2 = pack2;
  shop->pack5 = pack5;
  shop->freeHintButton_ = &claim->gameObject();
  shop->freeHintTimer_ = &timer->gameObject();
  shop->freeHintTimerText_ = timerText;
  shop->freeHintNotification_ = &badge->gameObject();
  // The handlers hold a plain pointer to the dialog. The buttons are descendants of the object
  // that carries it, so they belong to the same tree.
  close->clickedEvent.Add([shop] { shop->OnResume(); });
  claim->clickedEvent.Add(shop, &ShopDialog::OnFreeHint);
  video->clickedEvent.Add(shop, &ShopDialog::OnVideo);
  restore->ClickEvent.Add(shop, &ShopDialog::OnRestorePurcheses);
  return shop;
}

// Builds the settings, the purchase and sharing buttons, the link tiles and the way to the record.
// The tables for settings and tiles drive both the layout and the wiring, so their order matters
// further down.
PauseDialog* MenuPanels::BuildPause(SceneObject* canvas) {
  SceneObject* o = nullptr;
  SimpleAnimationComponent* driver = ModalRoot(canvas, "PauseDialog", &o);
  SceneObject* p = Panel(o, kPauseSize, kPauseOffset);
  Text* title = TitleBar(p, 320);
  controls::Button* close = CloseButton(p);

  // The four settings, each on its band: icon, name, switch.
  struct Setting {
    // The two pointers are empty in the table below and are filled by the loop that makes the
    // bands.
    const char* name;
    const char* icon;
    Text* caption = nullptr;
    controls::Switch* toggle = nullptr;
  };
  // The order is fixed: the dialog's fields and events below pick the entries by index, 0 for
  // sound up to 3 for relaxed. Inserting a setting in the middle means renumbering those lines.
  Setting settings[] = {{"Sound", "icon_sound"},
                        {"Music", "icon_music"},
                        {"Haptics", "icon_vibration"},
                        {"Relaxed", "hud_clock"}};
  float y = -108;
  for (Setting& s : settings) {
    // The captions stay empty here, unlike those of the record panel, because the dialog is handed
    // them as its own fields.
    s.caption = Band(p, s.name, 72, y, s.icon, 54, {220, 56}, 192, 26);
    // Band returns the caption, so the band itself is reached as its parent, and the switch
    // becomes a child of the same row.
    SceneObject* r = s.caption->gameObject().parent();
    s.toggle = ControlTemplates::MakeSwitch(r, {1, 0.5f}, {-70, 1}, ControlTemplates::Teal, false);
    s.toggle->gameObject().SetName(std::string(s.name) + "Toggle");
    // Bands of 72 at a step of 82 leave 10 between them. The four sit at -108, -190, -272 and
    // -354.
    y -= 82;
  }

  // Remove-ads with its price, and asking a friend.
  RectTransform* adsRect = UiFactory::Rect("RemoveAdsButton", p, {0.5f, 1}, {432, 76}, {0, -446});
  UiFactory::AddImage(adsRect, "button_coral", Image::Type::Sliced);
  SceneObject* ads = &adsRect->gameObject();
  // This is the engine's Button and not the kit's: it reports through ClickEvent, while the kit's
  // buttons report through clickedEvent.
  auto* adsButton = ads->AddComponent<Button>();
  Icon(ads, "Icon", "icon_remove_ads", {0, 0.5f}, {58, 58}, {44, 4});
  Text* adsCaption =
      Label(ads, "Caption", {0, 0.5f}, {236, 64}, {204, 4}, 22, kWhite, TextAlignment::MiddleLeft);
  adsCaption->bold = true;
  SceneText(adsCaption, StringName::RemoveAds);
  Text* price =
      Label(ads, "Price", {1, 0.5f}, {100, 56}, {-62, 4}, 24, kWhite, TextAlignment::MiddleRight);
  price->bold = true;
  price->wrap = false;
  auto* removeAds = ads->AddComponent<UIRemoveAdsButton>();
  // The price label is used twice: UIRemoveAdsButton gets it here and PauseDialog gets the same
  // one below.
  removeAds->PriceRemove = price;

  controls::Button* share =
      KitButton(p, "ShareButton", {0.5f, 1}, {0, -532}, {432, 76}, ControlTemplates::Teal);
  Icon(&share->gameObject(), "Icon", "icon_share", {0, 0.5f}, {58, 58}, {44, 4});
  Text* shareCaption = Caption(share);
  shareCaption->alignment = TextAlignment::MiddleLeft;
  RectTransform* shareRect = &*shareCaption->gameObject().GetComponent<RectTransform>();
  // Replaces the centred layout from KitButton to make room for the icon. With 330 centred at 250
  // the words run from 85 to 415, and the icon ends at 73. The shrinking added by KitButton still
  // applies.
  shareRect->SetAnchor({0, 0.5f}, {330, 56}, {250, 3});
  SceneText(shareCaption, StringName::AskFriend);

  // Lies exactly on the share button and starts hidden. The dialog gets it as RestoreButton;
  // before showing it, make sure the share button is out of the way.
  controls::Button* restore =
      KitButton(p, "RestoreButton", {0.5f, 1}, {0, -532}, {432, 76}, ControlTemplates::Teal);
  SceneText(Caption(restore), StringName::RestorePurchases);
  restore->gameObject().SetActive(false);

  // The game's page and three more games of ours.
  struct Tile {
    const char* name;
    const char* sprite;
    // A pointer to the member function, so one row of the table holds a tile's look and its action
    // together.
    void (PauseDialog::*handler)();
  };
  const Tile tiles[] = {{"SocialButton", "menu_social", &PauseDialog::OnFacebook},
                        {"Game1Button", "menu_game1", &PauseDialog::OnGame1},
                        {"Game2Button", "menu_game2", &PauseDialog::OnGame2},
                        {"Game3Button", "menu_game3", &PauseDialog::OnGame3}};
  controls::Button* tileButtons[4] = {};
  // The centres are -165, -55, 55 and 165: a step of 110 for tiles of 92, which leaves 18 between
  // them and keeps the row centred.
  for (int i = 0; i < 4; ++i)
    tileButtons[i] = IconButton(p, tiles[i].name, tiles[i].sprite, {0.5f, 1}, {92, 92},
                                {-165 + 110.0f * float(i), -636});

  RectTransform* privacyRect = UiFactory::Rect("PrivacyPolicy", p, {0.5f, 1}, {400, 40}, {0, -712});
  Text* privacy = UiFactory::AddText(privacyRect, "", 22, kTealInk);
  // As with the shop's restore line, the text is the sole thing here that can catch a tap.
  privacy->raycastTarget = true;
  privacy->bold = true;
  Fit(privacy);
  auto* privacyButton = privacyRect->gameObject().AddComponent<Button>();

  controls::Button* resume =
      KitButton(p, "ResumeButton", {0.5f, 0}, {0, 84}, {250, 84}, ControlTemplates::Teal);
  Icon(&resume->gameObject(), "Play", "menu_play", {0.5f, 0.5f}, {48, 48}, {3, 4});
  // Left empty for the dialog, which receives it as VersionApp.
  Text* version =
      Label(p, "Version", {1, 0}, {140, 30}, {-92, 30}, 18, kSoftInk, TextAlignment::MiddleRight);
  // Stands to the left of the resume button: its right edge is at -134 and the resume button
  // begins at -125.
  controls::Button* record =
      KitButton(p, "RecordButton", {0.5f, 0}, {-176, 84}, {84, 84}, ControlTemplates::Gold);
  Icon(&record->gameObject(), "Icon", "record_trophy", {0.5f, 0.5f}, {54, 54}, {0, 4});

  auto* pause = o->AddComponent<PauseDialog>();
  pause->Anim = driver;
  pause->Caption = title;
  // From here on the entries are taken by position, so these lines must agree with the order of
  // the settings table.
  pause->SoundToggle = settings[0].toggle;
  pause->MusicToggle = settings[1].toggle;
  pause->HapticsToggle = settings[2].toggle;
  pause->SoundCaption = settings[0].caption;
  pause->MusicCaption = settings[1].caption;
  pause->HapticsCaption = settings[2].caption;
  pause->RelaxedToggle = settings[3].toggle;
  pause->RelaxedCaption = settings[3].caption;
  pause->PrivacyPolicy = privacy;
  pause->VersionApp = version;
  pause->PriceRemove = price;
  pause->RemoveAdsButton = ads;
  pause->RestoreButton = &restore->gameObject();
  settings[0].toggle->valueChangedEvent.Add(pause, &PauseDialog::OnSound);
  settings[1].toggle->valueChangedEvent.Add(pause, &PauseDialog::OnMusic);
  settings[2].toggle->valueChangedEvent.Add(pause, &PauseDialog::OnHaptics);
  settings[3].toggle->valueChangedEvent.Add(pause, &PauseDialog::OnRelaxed);
  // The cross and the big play button both lead to OnResume, so the two ways of closing cannot
  // drift apart.
  close->clickedEvent.Add([pause] { pause->OnResume(); });
  resume->clickedEvent.Add([pause] { pause->OnResume(); });
  adsButton->ClickEvent.Add(pause, &PauseDialog::OnRemoveAds);
  share->clickedEvent.Add(pause, &PauseDialog::OnShare);
  restore->clickedEvent.Add(pause, &PauseDialog::OnRestorePurcheses);
  privacyButton->ClickEvent.Add(pause, &PauseDialog::OnPrivacyPolicy);
  record->clickedEvent.Add(pause, &PauseDialog::OnRecord);
  // The member pointer is copied into the handler, because the table of tiles is a local that is
  // gone once this method returns.
  for (int i = 0; i < 4; ++i)
    tileButtons[i]->clickedEvent.Add([pause, h = tiles[i].handler] { (pause->*h)(); });
  return pause;
}

// Builds a read-only panel: captions come from the string table, while the seven figures are left
// empty for the dialog to write.
RecordDialog* MenuPanels::BuildRecord(SceneObject* canvas) {
  SceneObject* o = nullptr;
  SimpleAnimationComponent* driver = ModalRoot(canvas, "RecordDialog", &o);
  // The pause panel's size and place, so it covers the panel it was opened from.
  SceneObject* p = Panel(o, kPauseSize, kPauseOffset);
  Text* title = TitleBar(p, 360);
  controls::Button* close = CloseButton(p);

  // One band per figure: icon, what it counts, the figure on the right.
  struct Figure {
    const char* name;
    const char* icon;
    StringName caption;
    // Filled by the loop below and then passed on to the dialog's fields by index.
    Text* value = nullptr;
  };
  // The index of a row decides which field of the dialog gets its label, from 0 for levels won to
  // 6 for the longest streak. Reordering the rows without the assignments below would show figures
  // under the wrong caption.
  Figure figures[] = {{"LevelsWon", "record_trophy", StringName::RecordLevelsWon},
                      {"Differences", "icon_star_on", StringName::RecordDifferences},
                      {"Hints", "icon_hint", StringName::RecordHints},
                      {"BestTime", "menu_clock", StringName::RecordBestTime},
                      {"AverageTime", "hud_clock", StringName::RecordAverageTime},
                      {"Streak", "record_calendar", StringName::RecordStreak},
                      {"LongestStreak", "record_calendar", StringName::RecordLongestStreak}};
  float y = -108;
  for (Figure& f : figures) {
    Text* caption = Band(p, f.name, 74, y, f.icon, 48, {264, 56}, 206, 24);
    SceneText(caption, f.caption);
    SceneObject* r = caption->gameObject().parent();
    f.value =
        Label(r, "Value", {1, 0.5f}, {92, 56}, {-64, 1}, 28, kTealInk, TextAlignment::MiddleRight);
    f.value->bold = true;
    // The figures vary in length, so they shrink to their 92 units and do not wrap into a second
    // line.
    Fit(f.value);
    // Bands of 74 at a step of 90 leave 16 between them. The seventh sits at -648 and ends at 685,
    // above the back button, which begins at 742 of the panel's 868.
    y -= 90;
  }

  controls::Button* back =
      KitButton(p, "BackButton", {0.5f, 0}, {0, 84}, {250, 84}, ControlTemplates::Teal);
  SceneText(Caption(back), StringName::Ok);

  auto* dialog = o->AddComponent<RecordDialog>();
  dialog->Anim = driver;
  dialog->Caption = title;
  dialog->LevelsWonText = figures[0].value;
  dialog->DifferencesText = figures[1].value;
  dialog->HintsText = figures[2].value;
  dialog->BestTimeText = figures[3].value;
  dialog->AverageTimeText = figures[4].value;
  dialog->StreakText = figures[5].value;
  dialog->LongestStreakText = figures[6].value;
  close->clickedEvent.Add([dialog] { dialog->OnResume(); });
  back->clickedEvent.Add([dialog] { dialog->OnResume(); });
  return dialog;
}

// Builds the invitation panel with a row of stars for the friends invited. The number of stars and
// the reward are fixed here, so a configuration that arrives after the build does not change a
// finished panel.
InviteDialog* MenuPanels::BuildInvite(SceneObject* canvas) {
  SceneObject* o = nullptr;
  SimpleAnimationComponent* driver = ModalRoot(canvas, "InviteDialog", &o);
  SceneObject* p = Panel(o, {472, 590});
  SceneText(TitleBar(p, 360), StringName::AskFriend);
  controls::Button* close = CloseButton(p);

  Icon(p, "Picture", "icon_invite", {0.5f, 1}, {150, 150}, {0, -150});
  // A limit of zero or less counts as not configured and gives five stars, so the row is not left
  // empty.
  const int count = Config().MaxInvite > 0 ? Config().MaxInvite : 5;
  // Up to five stars keep a step of 74. With more, the outer centres stay 340 apart and the step
  // shrinks: 6 stars give 68, and 9 give 42.5, where stars of 68 overlap. The division is reached
  // with more than 5 alone, so its divisor is at least 5.
  const float step = count > 5 ? 340.0f / float(count - 1) : 74;
  RectTransform* row =
      UiFactory::Rect("InvitedCounter", p, {0.5f, 1}, {step * float(count), 72}, {0, -292});
  // Made before the dialog, so it starts (and clears itself) before the dialog lights it.
  auto* counter = row->gameObject().AddComponent<RemainingStars>();
  for (int i = 0; i < count; ++i) {
    // Centres the row on its middle: five stars stand at -148, -74, 0, 74 and 148.
    const float x = step * (float(i) - float(count - 1) / 2);
    Image* slot = Icon(&row->gameObject(), "Star", "icon_star_off", {0.5f, 0.5f}, {68, 68}, {x, 0});
    // The lit star is a child lying exactly over the unlit one. The counter gets the lit ones
    // alone, in order from left to right, so hiding one uncovers the empty star and leaves the
    // slot in place.
    Image* lit = Icon(&slot->gameObject(), "On", "icon_star_on", {0.5f, 0.5f}, {68, 68}, {0, 0});
    counter->stars.emplace_back(&lit->gameObject());
  }

  RectTransform* reward = UiFactory::Rect("Reward", p, {0.5f, 1}, {200, 56}, {0, -372});
  Icon(&reward->gameObject(), "Hint", "coin_hint", {0.5f, 0.5f}, {52, 52}, {-30, 0});
  Text* rewardText = Label(&reward->gameObject(), "Amount", {0.5f, 0.5f}, {90, 50}, {34, 0}, 30,
                           kInk, TextAlignment::MiddleLeft);
  rewardText->bold = true;
  // Shows the configured amount, which is read at build time like the star count.
  rewardText->text = "+" + std::to_string(Config().HintForInvite);

  controls::Button* invite =
      KitButton(p, "InviteButton", {0.5f, 0}, {0, 84}, {300, 84}, ControlTemplates::Teal);
  Icon(&invite->gameObject(), "Icon", "icon_share", {0, 0.5f}, {50, 50}, {40, 4});
  Text* inviteText = Caption(invite);
  // Makes room for the icon on the 300-wide button: the words now run from 76 to 276, and the icon
  // ends at 65. The text itself is written by the dialog.
  inviteText->GetComponent<RectTransform>()->SetAnchor({0.5f, 0.5f}, {200, 60}, {26, 3});
  inviteText->fontSize = 26;

  auto* dialog = o->AddComponent<InviteDialog>();
  dialog->Anim = driver;
  dialog->inviteText = inviteText;
  dialog->invitedCounter = counter;
  close->clickedEvent.Add(dialog, &InviteDialog::OnResume);
  invite->clickedEvent.Add(dialog, &InviteDialog::OnInvite);
  return dialog;
}

// Builds the rating request with two equal buttons. The title, the message and the caption of the
// rate button are left empty here and passed to the dialog.
RateUsDialog* MenuPanels::BuildRateUs(SceneObject* canvas) {
  SceneObject* o = nullptr;
  SimpleAnimationComponent* driver = ModalRoot(canvas, "RateUsDialog", &o);
  SceneObject* p = Panel(o, {472, 520});
  Text* title = TitleBar(p, 380);
  controls::Button* close = CloseButton(p);

  // The picture is tinted, so its own colours are multiplied with the kit's gold.
  Icon(p, "Stars", "rating_stars_on", {0.5f, 1}, {320, 64}, {0, -136})->color =
      ControlTemplates::Gold;
  // Not passed through Fit, so the message is not forced onto one line and can use the height of
  // 150.
  Text* message = Label(p, "Message", {0.5f, 1}, {400, 150}, {0, -262}, 25, kInk);

  // Two buttons of 196 centred at -106 and 106 leave 16 between them. The exit panel uses the same
  // measures.
  controls::Button* rate =
      KitButton(p, "RateButton", {0.5f, 0}, {-106, 84}, {196, 80}, ControlTemplates::Teal);
  controls::Button* later =
      KitButton(p, "NoButton", {0.5f, 0}, {106, 84}, {196, 80}, ControlTemplates::Coral);
  SceneText(Caption(later), StringName::RateLater);

  auto* dialog = o->AddComponent<RateUsDialog>();
  dialog->Anim = driver;
  dialog->TitleText = title;
  dialog->MessageText = message;
  dialog->RateText = Caption(rate);
  dialog->NoText = Caption(later);
  close->clickedEvent.Add(dialog, &RateUsDialog::OnResume);
  // Putting it off and closing with the cross are the same action; the rate button alone takes
  // another path.
  later->clickedEvent.Add(dialog, &RateUsDialog::OnResume);
  rate->clickedEvent.Add(dialog, &RateUsDialog::OnRate);
  return dialog;
}

// Builds the question before leaving the game. It has no close cross: the player answers with one
// of the two buttons, and the one that stays uses the same OnResume as the other panels' crosses.
ExitDialog* MenuPanels::BuildExit(SceneObject* canvas) {
  SceneObject* o = nullptr;
  SimpleAnimationComponent* driver = ModalRoot(canvas, "ExitDialog", &o);
  SceneObject* p = Panel(o, {472, 420});
  SceneText(TitleBar(p, 300), StringName::GameTitle);
  Text* message = Label(p, "Message", {0.5f, 0.5f}, {400, 150}, {0, 32}, 27, kInk);

  // The button that leaves the game has the coral colour and the one that stays the teal of the
  // main actions elsewhere. Their captions are empty here and belong to the dialog.
  controls::Button* yes =
      KitButton(p, "YesButton", {0.5f, 0}, {-106, 84}, {196, 80}, ControlTemplates::Coral);
  controls::Button* no =
      KitButton(p, "NoButton", {0.5f, 0}, {106, 84}, {196, 80}, ControlTemplates::Teal);

  auto* dialog = o->AddComponent<ExitDialog>();
  dialog->Anim = driver;
  dialog->MessageText = message;
  dialog->YesText = Caption(yes);
  dialog->NoText = Caption(no);
  yes->clickedEvent.Add(dialog, &ExitDialog::OnCloseApplication);
  no->clickedEvent.Add([dialog] { dialog->OnResume(); });
  return dialog;
}

// Builds its root by hand and not through ModalRoot, because it needs another clip,
// "start_dismiss", and a lighter backdrop of its own colour. The rest of the root matches: group,
// player, driver, then the backdrop.
StartDialog* MenuPanels::BuildStart(SceneObject* canvas) {
  RectTransform* root = UiFactory::Stretch("StartDialog", canvas);
  SceneObject* o = &root->gameObject();
  o->AddComponent<CanvasGroup>();
  auto* player = o->AddComponent<Animation>();
  ClipLibrary::AddTo(*player, ClipSet, {"start_dismiss"});
  auto* driver = o->AddComponent<SimpleAnimationComponent>();
  driver->Anim = player;
  UiFactory::AddImage(UiFactory::Stretch("Fullscreen", o), "")->color = {0.1f, 0.08f, 0.14f, 0.5f};

  // A level between the holder and the panel, of the panel's size and raised by 20. The holder's
  // scale is rewritten every frame by MenuPanelFit, so anything that moves or scales the panel as
  // a whole has to act on this object and not on the holder.
  SceneObject* content =
      &UiFactory::Rect("Content", MenuPanelFit::AddHolder(o), {0.5f, 0.5f}, {472, 560}, {0, 20})
           ->gameObject();
  RectTransform* panelRect = UiFactory::Rect("Panel", content, {0.5f, 0.5f}, {472, 560});
  UiFactory::AddImage(panelRect, "panel", Image::Type::Sliced);
  SceneObject* p = &panelRect->gameObject();
  Icon(p, "Logo", "menu_logo", {0.5f, 1}, {256, 192}, {0, -150});
  Text* caption = Label(p, "Caption", {0.5f, 1}, {420, 64}, {0, -290}, 46, kTealInk);
  caption->bold = true;
  // Called while the font size is 46, which becomes the largest size the translated title can
  // take.
  Fit(caption);
  SceneText(caption, StringName::GameTitle);
  Text* message = Label(p, "Message", {0.5f, 1}, {420, 50}, {0, -346}, 24, kSoftInk);
  SceneText(message, StringName::TapToContinue);
  controls::Button* play =
      KitButton(p, "PlayButton", {0.5f, 0}, {0, 92}, {270, 96}, ControlTemplates::Teal);
  Icon(&play->gameObject(), "Play", "menu_play", {0.5f, 0.5f}, {58, 58}, {4, 4});

  auto* dialog = o->AddComponent<StartDialog>();
  dialog->Anim = driver;
  dialog->Caption = caption;
  dialog->Message = message;
  // The dialog gets the button's object here, and the click is connected separately below.
  dialog->Button = &play->gameObject();
  play->clickedEvent.Add(dialog, &StartDialog::OnPlay);
  return dialog;
}

// Adds the six menus to one canvas and drops the returned pointers, since the objects hang under
// the canvas. The start screen is not among them and needs its own call to BuildStart. The record
// panel is added after the pause panel, which it has to cover, so keep that order.
void MenuPanels::BuildMenus(SceneObject* canvas) {
  BuildShop(canvas);
  BuildPause(canvas);
  BuildRecord(canvas);
  BuildInvite(canvas);
  BuildRateUs(canvas);
  BuildExit(canvas);
  DialogsDump::Register();
}

}  // namespace quill
