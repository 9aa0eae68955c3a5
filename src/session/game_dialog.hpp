#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "dialogs/dialog.hpp"
#include "dialogs/dialog_directory.hpp"
#include "differences/play_controller.hpp"
#include "platform/engine/anim/animator.hpp"
#include "platform/engine/math_types.hpp"
#include "platform/engine/scene_object.hpp"
#include "session/game_common_layout.hpp"

namespace quill {

// The rules of one level in play: the countdown and its end alert, the time a wrong tap costs,
// the idle reminder on the hint button, hints (stored, or three for a rewarded advertisement),
// pauses while a dialog or an advertisement is in front, and the way to a win or to time-up.
// Never used alone: the differences screen derives from it and feeds it finds and misses.
class GameDialog : public Dialog, public PlayController {
 public:
  enum class StateName : int32_t { Idle = 0, Play = 1, Win = 2, Loose = 3 };

  // Remaining seconds at which the end alert starts.
  static constexpr float EndTime = 15.0f;
  // The device sleeps as the system says while paused, never while playing.
  static constexpr int SleepTimeoutSystemSetting = -2;
  static constexpr int SleepTimeoutNeverSleep = -1;

  // The hint button's animator; its state "Shake" is the idle reminder. May be absent.
  Ref<Animator> animatorHint;
  // Play is paused because a rewarded advertisement or its notice is in front.
  bool IsPausedOnAds = false;

  void Show() override;
  void CloseDialog() override;

  // Play starts from the level's countdown.
  void PrePlay() override;
  void Play() override;
  virtual void OnAdsPause(bool value);
  virtual void Pause(bool value);
  // Time is up.
  virtual void Loose();
  void AddTime(float additionalSeconds) override;
  void ContinueGame() override;
  virtual void UseHint();
  virtual bool CanUseHint() { return true; }

  // From the differences screen. pos is in canvas units.
  void Miss(Vector2 pos, bool visualEffect);
  void Take(Vector2 pos);
  void BeforeWin();
  void Win();
  void StopEndTimerAnim();
  void PauseHandler();
  void SetGameCommonLayout(GameCommonLayout* commonLayout) { CommonLayout_ = commonLayout; }

  // The screen's buttons.
  void OnHint();
  void OnPause();
  void OnInvite();
  void OnShop();
  void OnRate();

  // Advertisement hooks, registered with the ads manager by the differences screen.
  void OnAdsShowHandler();
  void OnAdsEndShowHandler();
  void OnAdsErrorHandler(bool value);

  bool IsPlay() const { return State_ == StateName::Play; }
  StateName State() const { return State_; }
  bool IsPaused() const { return Pause_; }
  float GameTime() const override { return GameTime_; }
  bool WinKept() const override { return WinKept_; }
  GameCommonLayout* CommonLayout() const { return CommonLayout_.Get(); }
  // Remaining seconds of the countdown, never below 0.
  float Timer() const { return Timer_; }
  bool EndTimerRunning() const { return EndTimer_; }
  // The countdown runs (off in relaxed play: no time-up, end alert or wrong-tap penalty).
  bool UseTimer() const { return UseTimer_; }
  // Relaxed play on or off for the level under way, as the profile's switch says; the
  // countdown stops where it stands and goes on from there when the switch is turned off.
  void ApplyRelaxed(bool relaxed);
  // Engine times of the wrong taps still counting towards a penalty, oldest first.
  const std::deque<float>& Misses() const { return Misses_; }
  // Wrong taps since play started.
  int MissCount() const { return MissCount_; }
  static const char* ToString(StateName state);

 protected:
  void Awake() override;
  void OnDestroy() override;
  // The per-frame step of play.
  void Update() override;
  // The menus open only in play, unpaused and outside the tutorial.
  bool CanOpenMenu() const;

 private:
  void StartEndTimerAnim();
  void ShowCountdown(float seconds);
  void OnRelaxedChanged(bool relaxed);
  void ApplyRewardedHints();
  Sequence HintRoutine();
  // The closing protocol: click, pause, one self-removing handler on each close event, show.
  // A dialog that is not in the scene is told once in the log and nothing else happens;
  // answers whether it was shown.
  bool OpenDialog(DialogKind kind, std::function<void()> beforeClosed,
                  std::function<void()> closed);
  void ShowResult();
  // Shows a plain dialog (result, time-up); answers whether it exists.
  static bool ShowPlain(DialogKind kind);

  bool EndTimer_ = false;
  float GameTime_ = 0;
  bool WinKept_ = false;
  StateName State_ = StateName::Idle;
  bool Pause_ = false;
  Ref<GameCommonLayout> CommonLayout_;
  float Timer_ = 0;
  bool UseTimer_ = false;
  std::deque<float> Misses_;
  int MissCount_ = 0;
  float LastPickedTime_ = 0;
  float LastTimeAction_ = 0;
  float LastTimeShakeHint_ = 0;
};

}  // namespace quill
