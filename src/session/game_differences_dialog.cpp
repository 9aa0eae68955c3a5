/*
 * Runs a level of the two-picture game from scene start to win. Start waits for HogScene, then
 * StartLevel calls Show, PrePlay and Play in that order: Show lays out the screen, gives the
 * controllers their worlds and sets Remaining_, and Play hooks up the world events. Picks arrive
 * in ItemPickedHandler, which counts Remaining_ down and at zero schedules OnWin. Layout runs from
 * the values kept in Authored_ to the viewports that LayoutCameras hands to the cameras, and
 * LateUpdate repeats it when the screen size changes.
 */
#include "session/game_differences_dialog.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "app/analytics/custom_analytics.hpp"
#include "app/audio/sound.hpp"
#include "app/config/data_base.hpp"
#include "app/level/daily_picture.hpp"
#include "app/level/game_options.hpp"
#include "app/localization/localization.hpp"
#include "app/profile/daily_wins.hpp"
#include "app/profile/player_record.hpp"
#include "app/profile/profile.hpp"
#include "app/timers/helper_manager.hpp"
#include "app/timers/my_utils.hpp"
#include "dialogs/menu_links.hpp"
#include "dialogs/message_box_dialog.hpp"
#include "differences/hog_group.hpp"
#include "differences/hog_rules.hpp"
#include "differences/hog_scene.hpp"
#include "differences/hog_world.hpp"
#include "differences/location_api.hpp"
#include "flow/cleanup_loader.hpp"
#include "flow/game_api.hpp"
#include "flow/scene_name.hpp"
#include "monetisation/ads_manager.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/numbers.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "services/native_share_manager.hpp"
#include "session/reveal_ring.hpp"
#include "session/ui_options.hpp"

namespace quill {
namespace {

// Looked up by NeedTutorialTap2 in the first world; a level without an item of this name simply
// gets no second tap lesson.
constexpr const char* kTutorialTap2Item = "item1";
// At most this many cells of a mask are tried when looking for a point to tap.
constexpr int kMaxCandidateCells = 4096;

// Accepts null, so optional scene objects need no check at the call. SetActive is skipped when the
// state already matches, which matters because the alert badges come through here on every timer
// tick.
void SetShown(SceneObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// An absent rect counts as height 0, so a scene without a banner reserves no room for one.
float RectHeight(const RectTransform* rt) {
  return rt ? rt->rect().height : 0;
}

// Gives null when the hub, its canvas or the scaler is absent; callers then leave the scaling
// alone.
CanvasScaler* CanvasScalerOf(const LocationAPI* hub) {
  RectTransform* canvas = hub ? hub->CanvasRect : nullptr;
  return canvas ? canvas->gameObject().GetComponent<CanvasScaler>() : nullptr;
}

// A point of the group where a tap through this camera finds exactly it: on screen, inside the
// controller's area and not under another tappable item. Cells nearest the group's middle are
// tried first; the answer is a whole pixel, as a script taps.
std::optional<Vector2> TapPoint(const HogWorld& world, const HogGroup& group,
                                const WorldController* controller) {
  const Camera* camera = world.CameraWorld;
  // Without a camera there is no screen point to compute, and a group with collision off is not
  // offered as a target.
  if (!camera || !group.EnableCollision()) return std::nullopt;
  const Rect view = camera->pixelRect();
  // With no controller or no RT the area falls back to the camera's own view, which makes the
  // second bounds test below the same as the first.
  const Rect area = controller && controller->RT ? controller->RT->screenRect() : view;
  const Rect r = group.WorldRect();

  std::vector<Vector2> cells;
  const BitArrayN& mask = group.HitData();
  const int width = group.HitDataWidth();
  // With a hit mask the candidates are its set cells; without one they come from a plain grid over
  // the group's rectangle.
  if (mask.Length() > 0 && width > 0) {
    int set = 0;
    for (int i = 0; i < mask.Length(); ++i)
      set += mask[i] ? 1 : 0;
    // Thins out large masks by keeping one set cell in every stride. The division rounds down:
    // 10000 set cells give a stride of 2 and 5000 candidates, while 300 give 0, which max lifts to
    // 1 so that the modulo below is valid.
    const int stride = std::max(1, set / kMaxCandidateCells);
    int seen = 0;
    for (int i = 0; i < mask.Length(); ++i) {
      // The order of the two tests matters: seen++ runs just for set cells, so the stride counts
      // those and not the empty cells between them.
      if (!mask[i] || seen++ % stride != 0) continue;
      // The mask is stored row by row, one world unit to a cell, and the half moves the point to
      // the cell's middle. With width 10, index 23 is column 3, row 2, so the point is (r.x + 3.5,
      // r.y + 2.5).
      cells.push_back(
          {r.x + static_cast<float>(i % width) + 0.5f, r.y + static_cast<float>(i / width) + 0.5f});
    }
  } else {
    // Takes the middles of a 16 by 16 grid. For a rectangle 32 wide the first column lies at r.x +
    // 1 and the last at r.x + 31, so no candidate sits on the border.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        cells.push_back({r.x + r.width * (x + 0.5f) / 16, r.y + r.height * (y + 0.5f) / 16});
  }
  // A mask can exist with no cell set. Leaving here also keeps the average below from dividing by
  // zero.
  if (cells.empty()) return std::nullopt;
  Vector2 centre{};
  for (Vector2 c : cells)
    centre = {centre.x + c.x, centre.y + c.y};
  centre = {centre.x / cells.size(), centre.y / cells.size()};
  // Squared distances give the same order as real ones, so no square root is needed. For a ring or
  // another hollow shape the average point may lie outside the mask, which is why candidates are
  // ranked by it and it is not itself tapped.
  std::sort(cells.begin(), cells.end(), [centre](Vector2 a, Vector2 b) {
    const float da = (a.x - centre.x) * (a.x - centre.x) + (a.y - centre.y) * (a.y - centre.y);
    const float db = (b.x - centre.x) * (b.x - centre.x) + (b.y - centre.y) * (b.y - centre.y);
    return da < db;
  });
  // Asks for more than one pixel of clearance on every side, so a point on the very edge of the
  // view or the controller is refused.
  auto inside = [](Rect rect, Vector2 p) {
    return p.x > rect.x + 1 && p.x < rect.xMax() - 1 && p.y > rect.y + 1 && p.y < rect.yMax() - 1;
  };
  for (Vector2 c : cells) {
    const Vector2 s = camera->WorldToScreenPoint({c.x, c.y, 0}).XY();
    // Rounding comes before the tests, so what is checked is the exact pixel that is returned and
    // not a nearby fraction of it.
    const Vector2 pixel{std::round(s.x), std::round(s.y)};
    if (!inside(view, pixel) || !inside(area, pixel)) continue;
    // Asks the world's own lookup what lies under the pixel. If another item covers the spot, a
    // different group comes back and the next nearest cell is tried.
    if (world.GetHogGroup(pixel) == &group) return pixel;
  }
  return std::nullopt;
}

}  // namespace

// Each registration made here has its counterpart in OnDestroy; add or remove them in pairs. The
// ad handlers are those of GameDialog, bound to this object.
void GameDifferencesDialog::Awake() {
  GameDialog::Awake();
  SingleInstance<GameDifferencesDialog>::ClaimInstance();
  TutorialLessons::SetPlayScreen(this);
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->OnErrorEvent.Add(this, &GameDialog::OnAdsErrorHandler);
    ads->OnStartShowRewardedEvent.Add(this, &GameDialog::OnAdsShowHandler);
    ads->OnEndShowRewardedEvent.Add(this, &GameDialog::OnAdsEndShowHandler);
  }
  SetShown(backGround.Get(), true);
}

void GameDifferencesDialog::OnDestroy() {
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->OnErrorEvent.Remove(this, &GameDialog::OnAdsErrorHandler);
    ads->OnStartShowRewardedEvent.Remove(this, &GameDialog::OnAdsShowHandler);
    ads->OnEndShowRewardedEvent.Remove(this, &GameDialog::OnAdsEndShowHandler);
  }
  // Clears the play screen just when it is still this one, so a screen that registered itself in
  // the meantime keeps its place.
  if (TutorialLessons::PlayScreen() == this) TutorialLessons::SetPlayScreen(nullptr);
  SingleInstance<GameDifferencesDialog>::ReleaseInstance();
  GameDialog::OnDestroy();
}

void GameDifferencesDialog::OnEnable() {
  // The lambda holds a bare this, so the token must be kept: OnDisable uses it to take the handler
  // off before a disabled or destroyed screen could be ticked.
  TickToken_ = HelperManager::TimerTickEvent().Add([this] {
    UpdateShopAlert();
    UpdateDailyAlert();
  });
}

void GameDifferencesDialog::OnDisable() {
  HelperManager::TimerTickEvent().Remove(TickToken_);
  TickToken_ = 0;
}

void GameDifferencesDialog::Start() {
  StartSequence(StartLevelSequence());
}

Sequence GameDifferencesDialog::StartLevelSequence() {
  // Waits one frame in any case, then as many more as HogScene needs to appear, because Show
  // builds the level through it.
  co_await NextFrame();
  while (!HogScene::Instance())
    co_await NextFrame();
  StartLevel();
}

int GameDifferencesDialog::TotalItemCount() const {
  const HogScene* scene = HogScene::Instance();
  return scene ? scene->TotalItems() : 0;
}

void GameDifferencesDialog::StartLevel() {
  if (Text* level = LevelText.Get()) {
    const int daily = GameOptions::DailyDay();
    // A daily day of 0 means an ordinary level. LevelIndex counts from zero, so index 0 is shown
    // as level 1.
    level->text = daily ? DailyPicture::Title(daily)
                        : Format(Localization::Get(StringName::Lvl), GameOptions::LevelIndex() + 1);
  }
  if (Text* hint = HintText.Get()) hint->text = Localization::Get(StringName::Hint);

  const LocationAPI* hub = LocationAPI::Instance();
  PlayController* controller = hub ? hub->GameDialog() : PlayController::Instance();
  // The hub hands back this screen; it is the only play controller there is.
  auto* game = dynamic_cast<GameDialog*>(controller);
  if (!game) game = this;
  // The order is needed: Show generates the level and initializes the controllers, and Play then
  // subscribes to the worlds and enables those controllers.
  game->Show();
  game->PrePlay();
  game->Play();

  if (Profile::Instance() && Profile::Data().Level >= DataBase::MetagameConfig().MinBannerLevel) {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
  }
  if (LocationAPI* h = LocationAPI::Instance()) {
    if (HogScene* scene = HogScene::Instance()) {
      h->BeforeWinEvent.Add(scene->World, &HogWorld::BeforeWinHandler);
      h->BeforeWinEvent.Add(scene->World2, &HogWorld::BeforeWinHandler);
    }
  }
  UpdateInvite();
  ShowUpdatePrompt();
}

void GameDifferencesDialog::ShowUpdatePrompt() {
  // The start-up scene's flag: a run shows at most one prompt.
  GameAPI* api = GameAPI::Instance();
  if (!api || !api->NeedShowUpdateDLG) return;
  const MetagameConfig& config = DataBase::MetagameConfig();
  const int v = MyUtils::VersionToInt(Device::version());
  // An empty or zero version in the configuration asks for nothing, since wanted must be above 0.
  auto below = [v](const std::string& version) {
    const int wanted = version.empty() ? 0 : MyUtils::VersionToInt(version);
    return wanted > 0 && v < wanted;
  };
  // The forced prompt wins over the optional one. If the app's number is 105, a stable version of
  // 110 forces the update whatever the content version is; a stable version of 100 with a content
  // version of 120 merely offers it. If neither is above 105, the flag stays set.
  const bool force = below(config.StableVersion());
  const bool optional = !force && below(config.LastContentVersion());
  if (!force && !optional) return;
  MessageBoxDialog* box = MessageBoxDialog::Instance();
  if (!box) {
    Log::Warning("GameDifferencesDialog: no MessageBoxDialog in the scene for the update prompt");
    return;
  }
  // Cleared after the message box is known to exist, so a scene without one does not use up the
  // run's prompt.
  api->NeedShowUpdateDLG = false;
  if (IsPlay()) OnAdsPause(true);
  // The answer may come after this screen is gone. The weak pointer is tested before this is
  // touched, so a late answer is dropped.
  const std::weak_ptr<void> life = lifetime();
  auto answer = [this, life](bool confirm) {
    if (!life.expired()) OnUpdate(confirm);
  };
  if (force)
    box->ShowForceUpdate(answer);
  else
    box->ShowUpdate(answer);
}

void GameDifferencesDialog::OnUpdate(bool confirmUpdate) {
  // The store's details page is a setting of the build.
  if (confirmUpdate) MenuLinks::Open(MenuLinks::Current().StorePageAddress(), "store page");
  // Undoes the pause from ShowUpdatePrompt whichever way the player answered, so opening the store
  // page also resumes the level.
  if (IsPlay()) OnAdsPause(false);
}

void GameDifferencesDialog::Show() {
  GameDialog::Show();
  SetGameCommonLayout(Layout.Get());
  Input::SetMultiTouchEnabled(HogRules::UseZoom);
  // LayoutScreen has to come first, because it computes the two viewports that LayoutCameras
  // applies.
  LayoutScreen();
  LayoutCameras();

  HogScene* scene = HogScene::Instance();
  WorldController* first = Controller.Get();
  WorldController* second = Controller2.Get();
  if (scene && first && second) {
    // Each controller gets its own world first and the partner's second, and the two are synced in
    // both directions, so moving either picture can carry the other along.
    first->Initialize(scene->World, scene->World2);
    first->Sync(second);
    second->Initialize(scene->World2, scene->World);
    second->Sync(first);
  }
  if (scene) {
    if (const LocationAPI* hub = LocationAPI::Instance()) {
      // RemainingTargets also relies on these cameras: TapPoint gives no point for a world whose
      // CameraWorld is null.
      scene->World->CameraWorld = hub->CameraWorld;
      scene->World2->CameraWorld = hub->CameraWorld2;
    }
    scene->Generate();
    // Must be set before the tutorial checks below, which compare it with the total to tell that
    // nothing has been found yet.
    Remaining_ = scene->TotalItems();
  }
  if (Text* remaining = RemainingText.Get()) remaining->text = std::to_string(Remaining_);
  if (NeedTutorialTap()) UseTutorialHint();
  if (NeedTutorialZoom()) StartZoomTutorial();
  UpdateShopAlert();
  UpdateDailyAlert();
  Device::SetSleepTimeout(SleepTimeoutNeverSleep);
}

// Reads the scene's values once, before a layout overwrites them. Reading them again later would
// take stretched or turned bars for the original ones: LayoutStacked adds spare height to the
// panels, so each new layout would start from the previous result and grow.
void GameDifferencesDialog::TakeAuthored() {
  if (Authored_.taken) return;
  Authored_.taken = true;
  if (const RectTransform* top = TopPanel.Get()) {
    Authored_.top = BarArrangement::Placement::Of(*top);
    Authored_.topLocal = top->gameObject().localPosition();
  }
  if (const RectTransform* bottom = BottomPanel.Get()) {
    Authored_.bottom = BarArrangement::Placement::Of(*bottom);
    Authored_.bottomLocal = bottom->gameObject().localPosition();
  }
  if (const RectTransform* line = Divider.Get()) Authored_.dividerThickness = line->sizeDelta.y;
  const LocationAPI* hub = LocationAPI::Instance();
  if (const CanvasScaler* scaler = CanvasScalerOf(hub)) {
    Authored_.scalerReference = scaler->referenceResolution;
    Authored_.scalerMatch = scaler->matchWidthOrHeight;
  }
}

void GameDifferencesDialog::LayoutScreen() {
  WorldController* first = Controller.Get();
  WorldController* second = Controller2.Get();
  // Leaving here keeps Authored_.taken false on a first call, so LateUpdate does not start
  // following the window. The layouts below use both controllers, the first one's RT and the
  // dialog's rect without testing them again.
  if (!first || !second || !first->RT || !gameObject().GetComponent<RectTransform>()) {
    Log::Warning("GameDifferencesDialog: no picture controllers to lay out");
    return;
  }
  TakeAuthored();
  const int W = Device::screenWidth(), H = Device::screenHeight();
  LaidOutFor_ = {static_cast<float>(W), static_cast<float>(H)};
  // A square screen counts as portrait: 1000 by 1000 is stacked, 1001 by 1000 is side by side.
  Horizontale = W > H;
  // The canvas keeps its width in portrait; on its side it keeps a height instead, so the
  // bars stay a sensible size beside pictures that take the screen's width.
  if (CanvasScaler* scaler = CanvasScalerOf(LocationAPI::Instance())) {
    // The scaler is set before either layout measures the dialog's rect. The portrait branch
    // writes the authored values back, so turning the screen there and back leaves no trace of the
    // landscape scaling.
    const bool tall = Horizontale && LandscapeCanvasHeight > 0;
    scaler->referenceResolution = tall ? Vector2{Authored_.scalerReference.x, LandscapeCanvasHeight}
                                       : Authored_.scalerReference;
    scaler->matchWidthOrHeight = tall ? 1.0f : Authored_.scalerMatch;
  }
  if (Horizontale) {
    LayoutSideBySide();
  } else {
    LayoutStacked();
  }
}

void GameDifferencesDialog::PlaceControllers(Vector2 first, Vector2 second, float scale) {
  for (auto [controller, at] :
       {std::pair{Controller.Get(), first}, std::pair{Controller2.Get(), second}}) {
    // Both pictures get one scale, which keeps them the same size. Depth is left as it was, since
    // the layouts compute just x and y. Callers must have checked that both controllers exist.
    SceneObject& o = controller->gameObject();
    o.SetLocalPosition({at.x, at.y, o.localPosition().z});
    o.SetLocalScale({scale, scale, 1});
  }
}

void GameDifferencesDialog::LayoutStacked() {
  BarsAtTheSides_ = false;
  const RectTransform* own = gameObject().GetComponent<RectTransform>();
  RectTransform* top = TopPanel.Get();
  RectTransform* bottom = BottomPanel.Get();
  // Puts the bars back as the scene had them before measuring, because the last layout may have
  // been side by side and have changed their anchors, size and control order.
  for (auto [panel, placement, local] :
       {std::tuple{top, &Authored_.top, Authored_.topLocal},
        std::tuple{bottom, &Authored_.bottom, Authored_.bottomLocal}}) {
    if (!panel) continue;
    placement->ApplyTo(*panel);
    panel->gameObject().SetLocalPosition(local);
    if (auto* bar = panel->gameObject().GetComponent<BarArrangement>()) bar->Arrange(false);
  }

  StackedLayout::Input in;
  in.screenWidth = static_cast<float>(Device::screenWidth());
  in.screenHeight = static_cast<float>(Device::screenHeight());
  in.dialogWidth = own->rect().width;
  in.controllerWidth = Controller->RT->rect().width;
  in.controllerHeight = Controller->RT->rect().height;
  in.topPanelHeight = Authored_.top.sizeDelta.y;
  in.bottomPanelHeight = Authored_.bottom.sizeDelta.y;
  in.bannerHeight = RectHeight(Banner.Get());
  // The bars share whatever height the pictures leave, so the pictures meet where they always
  // do and the bars reach the screen's top and the banner.
  const StackedLayout least = StackedLayout::Compute(in);
  // Shares out the height left over by a first pass with the authored bars. On a screen 2000 high
  // with a banner of 100, bars of 150 each and pictures of 700 each, 200 is left; with least.k at
  // 2, extra is 100 and each bar gets 50. The max keeps a screen that is too short from shrinking
  // the bars.
  const float extra = std::max(
      0.0f, (in.screenHeight - least.bannerSize - least.top - least.bottom - 2 * least.rectCam.y) /
                least.k);
  if (top) in.topPanelHeight += extra / 2;
  if (bottom) in.bottomPanelHeight += extra / 2;
  if (top) top->sizeDelta.y = in.topPanelHeight;
  if (bottom) bottom->sizeDelta.y = in.bottomPanelHeight;
  // Computed a second time because the taller bars change the positions; everything below must use
  // this result and not the first pass.
  const StackedLayout l = StackedLayout::Compute(in);

  BannerSize_ = l.bannerSize;
  RectCam_ = {0, 0, l.rectCam.x, l.rectCam.y};
  PlaceControllers({0, l.controllerY}, {0, l.controller2Y}, l.c);
  for (auto [panel, y] : {std::pair{top, l.topPanelY}, std::pair{bottom, l.bottomPanelY}}) {
    if (!panel) continue;
    const Vector3 p = panel->gameObject().localPosition();
    panel->gameObject().SetLocalPosition({p.x, y, p.z});
  }
  if (RectTransform* line = Divider.Get()) {
    // The anchors span the full width, so a width of 0 in sizeDelta means as wide as the parent
    // and just the thickness is given.
    line->anchorMin = {0, 0.5f};
    line->anchorMax = {1, 0.5f};
    line->sizeDelta = {0, Authored_.dividerThickness};
    line->anchoredPosition = {0, l.controllerY - l.m};
  }
  Viewport_ = l.viewport;
  Viewport2_ = l.viewport2;
}

void GameDifferencesDialog::LayoutSideBySide() {
  const RectTransform* own = gameObject().GetComponent<RectTransform>();
  SideBySideLayout::Input in;
  in.screenWidth = static_cast<float>(Device::screenWidth());
  in.screenHeight = static_cast<float>(Device::screenHeight());
  // Screen pixels per canvas unit: 1920 pixels across a dialog 960 units wide give 2. A dialog
  // with no width yet falls back to 1, which avoids a division by zero.
  in.k = own->rect().width > 0 ? in.screenWidth / own->rect().width : 1;
  in.controllerWidth = Controller->RT->rect().width;
  in.controllerHeight = Controller->RT->rect().height;
  in.topPanelHeight = Authored_.top.sizeDelta.y;
  in.bottomPanelHeight = Authored_.bottom.sizeDelta.y;
  in.bannerHeight = RectHeight(Banner.Get());
  in.sideWidth = SideBarWidth;
  in.sideMinHeight = SideBarMinHeight;
  const SideBySideLayout l = SideBySideLayout::Compute(in);
  // The layout decides where the bars go from the sizes passed in; the choice is kept for the loop
  // below, for the log and for BarsAtTheSides.
  BarsAtTheSides_ = l.bars == SideBySideLayout::Bars::AtTheSides;

  BannerSize_ = l.bannerSize;
  RectCam_ = {0, 0, l.rectCam.x, l.rectCam.y};
  PlaceControllers(l.controller, l.controller2, l.c);
  for (auto [panel, placement, box] :
       {std::tuple{TopPanel.Get(), &Authored_.top, l.topPanel},
        std::tuple{BottomPanel.Get(), &Authored_.bottom, l.bottomPanel}}) {
    if (!panel) continue;
    // The authored placement is applied first in both cases, so a bar that stood on its side in
    // the previous layout starts again from its own anchors and pivot.
    placement->ApplyTo(*panel);
    const float z = panel->gameObject().localPosition().z;
    if (BarsAtTheSides_) {
      // Stood on its side: a box of its own, centred where the layout puts it.
      BarArrangement::Placement::At({0.5f, 0.5f}, box.size).ApplyTo(*panel);
      panel->gameObject().SetLocalPosition({box.centre.x, box.centre.y, z});
    } else {
      // Across the screen as the scene built it, its edge against the pictures.
      panel->sizeDelta.y = box.size.y;
      // The local position belongs to the pivot, not the middle, so the box's centre is shifted by
      // the pivot's offset. With a centre of 100 and a height of 40, a pivot of 1 gives 120, a
      // pivot of 0 gives 80 and a pivot of 0.5 leaves 100.
      const float edge = box.centre.y + (panel->pivot.y - 0.5f) * box.size.y;
      panel->gameObject().SetLocalPosition(
          {placement == &Authored_.top ? Authored_.topLocal.x : Authored_.bottomLocal.x, edge, z});
    }
    if (auto* bar = panel->gameObject().GetComponent<BarArrangement>())
      bar->Arrange(BarsAtTheSides_);
  }
  if (RectTransform* line = Divider.Get()) {
    // Here the line stands upright: both anchors meet in one point, so sizeDelta is its full size,
    // thickness across and length down. The picture's height is in pixels and is divided by in.k
    // to get units, so 800 pixels at 2 make 400.
    line->anchorMin = line->anchorMax = {0.5f, 0.5f};
    line->sizeDelta = {Authored_.dividerThickness, l.rectCam.y / in.k};
    line->anchoredPosition = {0, l.controller.y};
  }
  Viewport_ = l.viewport;
  Viewport2_ = l.viewport2;
}

void GameDifferencesDialog::LayoutCameras() {
  const LocationAPI* hub = LocationAPI::Instance();
  if (!hub || !hub->CameraWorld || !hub->CameraWorld2) return;
  // Both views are laid over their controllers' areas, one size, so the two cameras, which
  // share a position and a size, show the same part of the picture.
  hub->CameraWorld->SetRect(Viewport_);
  // The second camera is switched on here, so the scene may hold it inactive until the first
  // layout.
  hub->CameraWorld2->gameObject().SetActive(true);
  hub->CameraWorld2->SetRect(Viewport2_);
}

void GameDifferencesDialog::Relayout() {
  LayoutScreen();
  LayoutCameras();
  // The controllers are told after the cameras have their new rects, so that they adapt to the new
  // view and not to the old one.
  for (WorldController* c : {Controller.Get(), Controller2.Get()})
    if (c) c->ScreenChanged();
  // The first picture leads: its camera, kept on the picture, goes to the second.
  if (WorldController* lead = Controller.Get(); lead && lead->Initialized() && lead->CameraWorld)
    lead->SetCameraPosition(lead->CameraWorld->gameObject().localPosition());
  Log::Message("Play screen laid out for " + std::to_string(Device::screenWidth()) + "x" +
               std::to_string(Device::screenHeight()) +
               (Horizontale ? (BarsAtTheSides_ ? ": pictures side by side, bars at the sides"
                                               : ": pictures side by side, bars above and below")
                            : ": pictures one above the other"));
}

void GameDifferencesDialog::LateUpdate() {
  // Only a screen that has been laid out once (the level has started) follows the window.
  if (!Authored_.taken) return;
  // Exact float comparison is fine here, because LayoutScreen stored the same integers through the
  // same cast.
  if (LaidOutFor_.x == static_cast<float>(Device::screenWidth()) &&
      LaidOutFor_.y == static_cast<float>(Device::screenHeight()))
    return;
  Relayout();
}

void GameDifferencesDialog::Subscribe() {
  HogScene* scene = HogScene::Instance();
  // Play and ContinueGame both come here; the flag keeps the second call from adding the handlers
  // again, which could count one find twice.
  if (!scene || Subscribed_) return;
  HogWorld* w1 = scene->World;
  HogWorld* w2 = scene->World2;
  HogWorld::Couple(*w1, *w2);
  w1->ItemPickedEvent.Add(this, &GameDifferencesDialog::ItemPickedHandler);
  w2->ItemPickedEvent.Add(this, &GameDifferencesDialog::ItemPickedHandler);
  w1->MissedEvent.Add(this, &GameDifferencesDialog::MissedHandler);
  w2->MissedEvent.Add(this, &GameDifferencesDialog::MissedHandler);
  Subscribed_ = true;
}

void GameDifferencesDialog::Unsubscribe() {
  HogScene* scene = HogScene::Instance();
  if (!scene || !Subscribed_) return;
  HogWorld* w1 = scene->World;
  HogWorld* w2 = scene->World2;
  // Mirrors Subscribe step by step. An event added there needs its removal here, or this screen
  // would still be called after a loss.
  HogWorld::Uncouple(*w1, *w2);
  w1->ItemPickedEvent.Remove(this, &GameDifferencesDialog::ItemPickedHandler);
  w2->ItemPickedEvent.Remove(this, &GameDifferencesDialog::ItemPickedHandler);
  w1->MissedEvent.Remove(this, &GameDifferencesDialog::MissedHandler);
  w2->MissedEvent.Remove(this, &GameDifferencesDialog::MissedHandler);
  Subscribed_ = false;
}

void GameDifferencesDialog::Play() {
  GameDialog::Play();
  Subscribe();
  if (Controller) Controller->Enabled(true);
  if (Controller2) Controller2->Enabled(true);
}

void GameDifferencesDialog::ContinueGame() {
  GameDialog::ContinueGame();
  // Loose took the handlers off, so they have to be put back before a continued level can count
  // finds; if they are still on, this does nothing.
  Subscribe();
  if (Controller) Controller->Enabled(true);
  if (Controller2) Controller2->Enabled(true);
}

void GameDifferencesDialog::RevealRemaining(float seconds, std::function<void()> done) {
  // The flag is raised before any work, and from then on CanUseHint refuses hints as well.
  if (Revealing_) return;
  Revealing_ = true;
  if (HogScene* scene = HogScene::Instance()) {
    for (const auto& entry : scene->UIItems()) {
      if (!entry) continue;
      for (HogWorld* world : {entry->World, entry->World2}) {
        HogGroup* item = nullptr;
        // An entry is looked up in each world separately, so a difference that one picture lacks
        // is still ringed in the other.
        if (!world || !world->TryGetItem(entry->ID, item)) continue;
        if (SceneObject* ring = RevealRing::Place(*world, *item)) RevealRings_.emplace_back(ring);
      }
    }
  } else {
    Log::Warning("GameDifferencesDialog: no level to show the differences of");
  }
  // The first picture's camera leads; the second follows it.
  if (WorldController* lead = Controller.Get()) lead->ZoomOutWhole();
  for (WorldController* c : {Controller.Get(), Controller2.Get()})
    if (c) c->Enabled(false);
  // Started even if there was no level to ring, so the caller's done still runs after the wait.
  StartSequence(RevealSequence(seconds, std::move(done)));
}

// The parameters are taken by value on purpose: the coroutine keeps its own copies, whereas a
// reference to the caller's function could dangle after the first co_await. An empty done is
// allowed.
Sequence GameDifferencesDialog::RevealSequence(float seconds, std::function<void()> done) {
  co_await Seconds(seconds);
  if (done) done();
}

std::vector<SceneObject*> GameDifferencesDialog::RevealRings() const {
  std::vector<SceneObject*> rings;
  for (const Ref<SceneObject>& ring : RevealRings_)
    if (SceneObject* o = ring.Get()) rings.push_back(o);
  return rings;
}

void GameDifferencesDialog::Loose() {
  GameDialog::Loose();
  if (Controller) Controller->Enabled(false);
  if (Controller2) Controller2->Enabled(false);
  Unsubscribe();
}

void GameDifferencesDialog::Pause(bool value) {
  GameDialog::Pause(value);
  if (Controller) Controller->Enabled(!value);
  if (Controller2) Controller2->Enabled(!value);
}

void GameDifferencesDialog::OnApplicationPause(bool paused) {
  if (!paused) return;
  // The flag is good for one trip to the background. After OnShare the first pause clears it and
  // leaves the game running; the next one reaches PauseHandler, unless an ad already holds the
  // game paused.
  if (isPausedOnShare) {
    isPausedOnShare = false;
    return;
  }
  if (!IsPausedOnAds) PauseHandler();
}

void GameDifferencesDialog::MissedHandler(Vector2 pos) {
  Miss(pos, true);
}

void GameDifferencesDialog::ItemPickedHandler(HogGroup* hogGroup, Vector2 pos) {
  Take(pos);
  PlayerRecord::DifferenceFound();
  HogScene* scene = HogScene::Instance();
  if (scene && hogGroup) scene->CollectUIItem(hogGroup->Name());
  if (RemainingStars* stars = remainingStars.Get()) stars->LightNext();
  // Uses Remaining_ before it is lowered, so the index counts earlier finds: with 5 in total the
  // first find gives 0 and the last gives 4. Moving the decrement above this line would shift
  // every sound by one.
  Sound::PlayItem(TotalItemCount() - Remaining_);
  Sound::PlayFoundVibro();
  Remaining_ = std::max(Remaining_ - 1, 0);
  if (Text* remaining = RemainingText.Get()) remaining->text = std::to_string(Remaining_);
  if (Remaining_ != 0) return;

  if (LocationAPI* hub = LocationAPI::Instance()) hub->BeforeWin();
  BeforeWin();
  if (WorldController* controller = Controller.Get()) controller->ZoomOut({0, 0, 0});
  // Input stays blocked through the closing delay and is released in OnWin, so anything that
  // cancels the delayed call must also unblock it.
  Dialog::BlockInput();
  Invoke([this] { OnWin(); }, UIOptions::HogWaitTimeTillEnd, "OnWin");
}

void GameDifferencesDialog::OnWin() {
  Dialog::UnblockInput();
  Win();
}

// The lessons point into the first levels' own pictures; a daily picture is none of them.
bool GameDifferencesDialog::NeedTutorialTap() const {
  // The profile's existence is tested first, as the && chain stops there before Profile::Data is
  // read. Total equal to remaining means that nothing has been found, so the lesson does not start
  // midway.
  return Profile::Instance() && !GameOptions::DailyDay() && TotalItemCount() == Remaining_ &&
         Profile::Data().Level == 0;
}

bool GameDifferencesDialog::NeedTutorialZoom() const {
  const WorldController* controller = Controller.Get();
  // Applies to the second level, whose stored number is 1, and is skipped when the picture is
  // already at full zoom and there is nothing left to teach.
  return Profile::Instance() && !GameOptions::DailyDay() && TotalItemCount() == Remaining_ &&
         Profile::Data().Level == 1 && controller && !controller->IsMaxZoom();
}

bool GameDifferencesDialog::NeedTutorialTap2() const {
  if (!Profile::Instance() || GameOptions::DailyDay() || Profile::Data().Level != 1) return false;
  const HogScene* scene = HogScene::Instance();
  HogGroup* item = nullptr;
  // Collision must still be on, so the lesson does not point at an item that can no longer be
  // tapped.
  return scene && scene->World && scene->World->TryGetItem(kTutorialTap2Item, item) && item &&
         item->EnableCollision();
}

void GameDifferencesDialog::UseTutorialHint() {
  HogScene* scene = HogScene::Instance();
  if (!scene) return;
  const Vector3 p = scene->UseTutorialHint();
  // A zero vector is treated as no target, and the camera then stays where it is.
  if (!(p == Vector3{}) && Controller) Controller->ZoomOut(p);
}

void GameDifferencesDialog::StartZoomTutorial() {
  HogScene* scene = HogScene::Instance();
  if (!scene) return;
  const Vector3 p = scene->UseTutorialZoom();
  // The returned point just tells whether the lesson started; the camera goes to the origin and
  // not to that point.
  if (!(p == Vector3{}) && Controller) Controller->ZoomOut({0, 0, 0});
}

void GameDifferencesDialog::StartZoom2Tutorial() {
  HogScene* scene = HogScene::Instance();
  if (!scene) return;
  const Vector3 p = scene->UseTutorialZoom2();
  if (!(p == Vector3{}) && Controller) Controller->ZoomIn(p);
}

void GameDifferencesDialog::UpdateInvite() {
  const int maxInvite = DataBase::MetagameConfig().MaxInvite;
  // In 64 bits: the player's own star is added to a count that may stand at the type's top.
  const int64_t n = (Profile::Instance() ? int64_t{Profile::Data().InviteCount} : 0) + 1;
  // The two conditions are opposites, so one button replaces the other. With a maximum of 3, a
  // count of 1 gives n = 2, the invite button and 2/3; a count of 2 gives the share button and
  // 3/3; a count of 7 gives n = 8, which the text caps at 3/3.
  SetShown(inviteButton.Get(), n < maxInvite);
  SetShown(shareButton.Get(), n >= maxInvite);
  if (Text* text = inviteText.Get())
    text->text = Format("{0}/{1}", std::min<int64_t>(n, maxInvite), maxInvite);
}

void GameDifferencesDialog::OnShare() {
  // Raised before the share starts, so that OnApplicationPause finds it set. Without a share
  // manager it is lowered again, or the next real trip to the background would go unpaused.
  isPausedOnShare = true;
  CustomAnalytics::Log("share_dialogue");
  NativeShareManager* share = NativeShareManager::Instance();
  if (!share) {
    Log::Warning("GameDifferencesDialog: no NativeShareManager to share with");
    isPausedOnShare = false;
    return;
  }
  share->Subject = Localization::Get(StringName::FriendHelpSubject);
  share->ShareMessage = Localization::Get(StringName::FriendHelpMessage);
  NativeShareManager::TakeSSAndShare();
}

void GameDifferencesDialog::OnDaily() {
  if (!CanOpenMenu()) return;
  // Read once, so the checks, the setup and the message all speak of the same day even if midnight
  // passes meanwhile.
  const int today = DailyPicture::Today();
  if (GameOptions::DailyDay() == today) return;
  Sound::Play(SoundName::Click);
  if (DailyWins::Available(Profile::Data(), today)) {
    // The level under way is left as it stands; the player's place in the order waits.
    Pause(true);
    // The options are switched to the daily before the rules are initialized and the profile
    // saved, and the scene load comes last.
    GameOptions::SetupDaily(today);
    HogRules::Initialize();
    Profile::Save(false);
    StartSequence(LoadDailyNextFrame());
    return;
  }
  MessageBoxDialog* box = MessageBoxDialog::Instance();
  if (!box) {
    Log::Warning("GameDifferencesDialog: no MessageBoxDialog to say the daily is done");
    return;
  }
  Pause(true);
  const std::weak_ptr<void> life = lifetime();
  box->Show(
      DailyPicture::Title(today), Localization::Get(StringName::Ok),
      Localization::Get(StringName::DailyDone),
      [this, life](bool) {
        // The game was paused for the message and resumes when it closes, provided this screen
        // still exists by then.
        if (!life.expired()) Pause(false);
      },
      false);
}

Sequence GameDifferencesDialog::LoadDailyNextFrame() {
  // Waits a frame so that the button's handler has returned before the scene holding it is
  // replaced.
  co_await NextFrame();
  CleanupLoader::LoadScene(SceneName::Hog, true);
}

void GameDifferencesDialog::UpdateDailyAlert() {
  // The day is asked for again at each timer tick, so the dot can appear while a level is open. It
  // stays hidden when today's daily is the level being played.
  const int today = DailyPicture::Today();
  SetShown(AlertDaily.Get(), GameOptions::DailyDay() != today && Profile::Instance() &&
                                 DailyWins::Available(Profile::Data(), today));
}

void GameDifferencesDialog::UpdateShopAlert() {
  SetShown(AlertShop.Get(), Profile::Instance() && Profile::Data().NextFreeHintTimer == 0);
}

std::vector<GameDifferencesDialog::DifferenceTarget> GameDifferencesDialog::RemainingTargets()
    const {
  std::vector<DifferenceTarget> targets;
  const HogScene* scene = HogScene::Instance();
  if (!scene || !scene->World || !scene->World2) return targets;
  for (const auto& entry : scene->UIItems()) {
    if (!entry) continue;
    DifferenceTarget t;
    t.name = entry->ID;
    t.kind = entry->Kind;
    t.changed = entry->Changed;
    HogGroup* g = nullptr;
    if (scene->World->TryGetItem(entry->ID, g) && g)
      t.first = TapPoint(*scene->World, *g, Controller.Get());
    // The variable g may still hold the first picture's group here, so the lookup's own result has
    // to be tested as well as the pointer.
    if (scene->World2->TryGetItem(entry->ID, g) && g)
      t.second = TapPoint(*scene->World2, *g, Controller2.Get());
    // An entry is listed even if neither picture offers a tappable point; its first and second are
    // then empty, and readers must check them.
    targets.push_back(std::move(t));
  }
  return targets;
}

}  // namespace quill
