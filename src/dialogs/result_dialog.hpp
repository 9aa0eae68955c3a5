#pragma once

#include <string>

#include "dialogs/dialog_animated.hpp"
#include "dialogs/ui_switch.hpp"
#include "platform/engine/anim/skeleton_animation.hpp"
#include "platform/engine/anim/track_entry.hpp"
#include "platform/engine/single_instance.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {

class PlayController;

// The screen of a won level. Opening it records the progress (the next level unlocked, the
// profile saved), reports the completion, decides whether an interstitial is due on the way to
// the next level and shows the level's number, the mascot and a like counter under a heart. Its
// OK loads the next level, or a random one once every level is done. It never closes: the next
// level's load replaces the whole scene.
class ResultDialog : public DialogAnimated, public SingleInstance<ResultDialog> {
 public:
  enum class State { Begin = 0, Time = 1, End = 2 };

  // Heart clips on the toggle's own player.
  static constexpr const char* LikeClip = "like";
  static constexpr const char* UnlikeClip = "unlike";
  // Mascot animations.
  static constexpr const char* MascotAnimation = "Rabbit";
  static constexpr const char* MascotIdleAnimation = "Rabbit_idle";

  Ref<Text> Title;
  Ref<Text> soonTitle;
  Ref<Text> CurrentLevelCaption;
  Ref<Text> FakeLikeCaption;
  // Shown after a daily picture only: its days in a row.
  Ref<Text> DailyStreakCaption;
  // The normal title and the one of a player who has done every level; one of them shows.
  Ref<SceneObject> commonRegionTitle;
  Ref<SceneObject> soonRegionTitle;
  Ref<SceneObject> OkButtonAndroid;
  Ref<Text> OkCaptionAndroid;
  // Optional.
  Ref<SkeletonAnimation> SkeletonAnim;
  // The heart; its object carries a clip player with LikeClip and UnlikeClip.
  Ref<UISwitch> FakeLikeToggle;

  int RandomLike = 0;
  // The heart was pressed at least once since the dialog was made.
  bool Liked = false;

  void Show() override;
  void OnOK();
  void OnPlay();
  void LoadHog();
  void OnFakeLike();
  void TrackEndAnimationHandler(TrackEntry& entry);
  void SetState(State state);
  // The back key: the game goes to the background, keeping its state.
  void CloseDialog() override;

  State CurrentState() const { return State_; }

  // The like count a level shows, a fixed function of its index. The engine's generator is
  // seeded with the index for the draw and put back afterwards, so the game's own random
  // sequence goes on as if nothing had been drawn.
  static int LikeCountFor(int levelIndex);
  // "#,#": thousands grouped as the device's locale writes them.
  static std::string FormatLikes(int count);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The end state, entered as soon as the dialog opens (not when its clip ends): OK shows, so
  // that OnOK can tell a press during the open animation.
  void ForwardEndedHander();
  // Scene bindings that do what OnPlay does.
  void CloseResult() { OnPlay(); }
  void BlackDialogHandler() { OnPlay(); }
  void HidedHandler() { OnPlay(); }
  Sequence LoadHogNextFrame();

  PlayController* GameDialog_ = nullptr;
  State State_ = State::Begin;
  float Timer_ = 0;
  // The next level is chosen and on its way: a second press must not choose again.
  bool LoadPending_ = false;
};

}  // namespace quill
