#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/remaining_stars.hpp"
#include "differences/difference_kind.hpp"
#include "effects/tutorial_lessons.hpp"
#include "platform/engine/math_types.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/single_instance.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"
#include "session/game_common_layout.hpp"
#include "session/game_dialog.hpp"
#include "session/side_by_side_layout.hpp"
#include "session/stacked_layout.hpp"
#include "view/layout/bar_arrangement.hpp"
#include "view/world_controller.hpp"

namespace quill {

class HogGroup;
class HogScene;

// The game screen: the two pictures of a level one above the other between the top and bottom
// panels and the banner, each under its own camera controller, the two coupled so that a
// difference found in one is marked in both. It counts the differences still to find, turns the
// last find into the win, starts the tutorial pointers of the first two levels, keeps the
// invite and share buttons and the shop's free-hint badge up to date, offers an app update
// when the configuration asks, and pauses when the app goes to the background.
class GameDifferencesDialog : public GameDialog,
                              public SingleInstance<GameDifferencesDialog>,
                              public TutorialLessons {
 public:
  using SingleInstance<GameDifferencesDialog>::Instance;

  // One difference still to find and where a tap finds it: screen pixels with the origin at
  // the lower left (the input scripts' space), in each picture; empty when no point of it is
  // on screen and free of the items drawn over it.
  struct DifferenceTarget {
    std::string name;
    DifferenceKind kind = DifferenceKind::Missing;
    ChangedPicture changed = ChangedPicture::Second;
    std::optional<Vector2> first;
    std::optional<Vector2> second;
  };

  Ref<WorldController> Controller;
  Ref<WorldController> Controller2;
  Ref<Text> RemainingText;
  Ref<Text> LevelText;
  Ref<Text> HintText;
  Ref<GameCommonLayout> Layout;
  // Camera viewports side by side. Each layout sets it: true on a screen wider than tall.
  bool Horizontale = true;
  Ref<RectTransform> TopPanel;
  Ref<RectTransform> BottomPanel;
  Ref<RectTransform> Banner;
  // The line where the two pictures meet (may be absent).
  Ref<RectTransform> Divider;
  // On a screen wider than tall: the canvas's height in units (0 keeps the portrait scaling),
  // and a bar stood on its side beside the pictures, its width and the least height its
  // controls need (a width of 0 keeps the bars above and below). A bar with a BarArrangement
  // puts its controls in a column there.
  float LandscapeCanvasHeight = 0;
  float SideBarWidth = 0;
  float SideBarMinHeight = 0;
  Ref<SceneObject> AlertShop;
  // The calendar button of the daily picture, and its dot while today's daily is still to play.
  Ref<SceneObject> dailyButton;
  Ref<SceneObject> AlertDaily;
  Ref<SceneObject> backGround;
  Ref<RemainingStars> remainingStars;
  Ref<SceneObject> inviteButton;
  Ref<SceneObject> shareButton;
  Ref<Text> inviteText;
  // The share sheet is about to send the app to the background.
  bool isPausedOnShare = false;

  int RemainingCount() const override { return Remaining_; }
  int TotalItemCount() const override;
  bool NeedTutorialTap() const override;
  bool NeedTutorialTap2() const override;
  bool NeedTutorialZoom() const override;
  // Banner height and one picture area, in screen pixels, as the last layout set them.
  float BannerSize() const { return BannerSize_; }
  Rect RectCam() const { return RectCam_; }
  // The screen size the play screen was last laid out for; every other size lays it out again.
  Vector2 LaidOutFor() const { return LaidOutFor_; }
  // Whether the last layout put the bars on their sides.
  bool BarsAtTheSides() const { return BarsAtTheSides_; }

  void Show() override;
  void PrePlay() override { GameDialog::PrePlay(); }
  void Play() override;
  void Pause(bool value) override;
  void Loose() override;
  void ContinueGame() override;
  void UseHint() override { GameDialog::UseHint(); }
  bool CanUseHint() override { return !Revealing_; }

  // Rings every difference still to find in both pictures, with the pictures zoomed out whole
  // and deaf to taps, for seconds; then calls done. A second call while one runs does nothing.
  void RevealRemaining(float seconds, std::function<void()> done) override;
  bool Revealing() const { return Revealing_; }
  // The rings of the reveal under way.
  std::vector<SceneObject*> RevealRings() const;

  void StartLevel();
  void MissedHandler(Vector2 pos);
  void ItemPickedHandler(HogGroup* hogGroup, Vector2 pos);
  void OnWin();
  void UseTutorialHint();
  void StartZoomTutorial();
  void StartZoom2Tutorial() override;
  void UpdateInvite() override;
  void OnShare();
  // The calendar button: today's daily picture, or word that it is done until tomorrow.
  void OnDaily();
  void OnUpdate(bool confirmUpdate);
  void Subscribe();
  void Unsubscribe();

  // Every difference still to find with a screen point in each picture where a tap finds it;
  // what the state dump and an in-game bot read.
  std::vector<DifferenceTarget> RemainingTargets() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  // Lays the screen out again once the screen has changed size.
  void LateUpdate() override;

 private:
  // What the scene built, before any layout changed it.
  struct Authored {
    bool taken = false;
    BarArrangement::Placement top, bottom;
    Vector3 topLocal{}, bottomLocal{};
    Vector2 scalerReference{};
    float scalerMatch = 0;
    float dividerThickness = 0;
  };
  void TakeAuthored();
  void LayoutScreen();
  void LayoutStacked();
  void LayoutSideBySide();
  void PlaceControllers(Vector2 first, Vector2 second, float scale);
  void LayoutCameras();
  void Relayout();
  void UpdateShopAlert();
  void UpdateDailyAlert();
  Sequence LoadDailyNextFrame();
  void ShowUpdatePrompt();
  Sequence StartLevelSequence();
  Sequence WinSequence();
  Sequence RevealSequence(float seconds, std::function<void()> done);

  float BannerSize_ = 0;
  Rect RectCam_{};
  Rect Viewport_{}, Viewport2_{};
  Vector2 LaidOutFor_{};
  bool BarsAtTheSides_ = false;
  Authored Authored_;
  int Remaining_ = 0;
  bool Subscribed_ = false;
  bool Revealing_ = false;
  std::vector<Ref<SceneObject>> RevealRings_;
  unsigned long long TickToken_ = 0;
};

}  // namespace quill
