/*
 * Runs one level as a small state machine: PrePlay resets the clocks and enters Play, Update moves
 * them each frame, and Loose or BeforeWin and Win leave Play. Wrong taps, finds and hints change
 * the countdown or the idle clocks between frames. Menus go through OpenDialog, which pauses play
 * and relies on the close handler to resume it, while advertisements pause through OnAdsPause.
 * Relaxed play switches UseTimer_ off, which disables the countdown, end alert, penalty and
 * time-up together.
 */
#include "session/game_dialog.hpp"

#include <algorithm>
#include <string>

#include "app/analytics/custom_analytics.hpp"
#include "app/audio/sound.hpp"
#include "app/config/data_base.hpp"
#include "app/config/globals.hpp"
#include "app/level/game_options.hpp"
#include "app/profile/player_record.hpp"
#include "app/profile/profile.hpp"
#include "app/timers/my_utils.hpp"
#include "dialogs/block_dialog.hpp"
#include "dialogs/dialog_stack.hpp"
#include "dialogs/message_box_dialog.hpp"
#include "dialogs/modal_dialog.hpp"
#include "differences/hog_scene.hpp"
#include "differences/location_api.hpp"
#include "monetisation/ads_manager.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/numbers.hpp"
#include "platform/engine/time.hpp"
#include "session/game_differences_dialog.hpp"
#include "view/world_controller.hpp"

namespace quill {
namespace {

bool SoundOn() {
  return Profile::Instance() && Profile::Sound();
}

AudioSource* AudioTimer() {
  const LocationAPI* hub = LocationAPI::Instance();
  return hub ? hub->AudioTimer : nullptr;
}

bool Visible(DialogKind kind) {
  const Dialog* d = DialogDirectory::Find(kind);
  return d && d->IsVisible();
}

}  // namespace

const char* GameDialog::ToString(StateName state) {
  switch (state) {
    case StateName::Idle:
      return "Idle";
    case StateName::Play:
      return "Play";
    case StateName::Win:
      return "Win";
    case StateName::Loose:
      return "Loose";
  }
  return "?";
}

void GameDialog::Awake() {
  Dialog::Awake();
  PlayController::ClaimInstance();
  Profile::RelaxedChangedEvent.Add(this, &GameDialog::OnRelaxedChanged);
}

void GameDialog::OnDestroy() {
  Profile::RelaxedChangedEvent.Remove(this, &GameDialog::OnRelaxedChanged);
  PlayController::ReleaseInstance();
}

// The switch can change at any moment, but the display and alert are touched only for a level in
// play.
void GameDialog::OnRelaxedChanged(bool relaxed) {
  // Between levels the next PrePlay reads the switch.
  if (State_ == StateName::Play) ApplyRelaxed(relaxed);
}

void GameDialog::ApplyRelaxed(bool relaxed) {
  UseTimer_ = !relaxed;
  GameCommonLayout* layout = CommonLayout_.Get();
  if (relaxed) {
    StopEndTimerAnim();
    if (layout) layout->ShowRelaxed();
    return;
  }
  // Timer_ must already be set here. The extra 0.999 affects only the display: 14.2 seconds left
  // is passed on as 15.199, so a format that drops fractions shows 15 until that second is used
  // up.
  ShowCountdown(Timer_ + 0.999f);
  if (layout) layout->SetVisibleRedAlert(EndTimer_);
}

void GameDialog::Show() {
  Dialog::Show();
  // Idle keeps Update from running the clocks until PrePlay or another call enters Play.
  State_ = StateName::Idle;
}

void GameDialog::PrePlay() {
  const float now = Time::time();
  // The idle clocks start together, so time spent before the level does not count towards the hint
  // reminder.
  LastPickedTime_ = LastTimeAction_ = LastTimeShakeHint_ = now;
  Misses_.clear();
  MissCount_ = 0;
  State_ = StateName::Play;
  Timer_ = std::max(GameOptions::RemainingTime, 0.0f);
  // Comes after Timer_ is set, because timed play draws the countdown from it at once.
  ApplyRelaxed(Profile::Instance() && Profile::Relaxed());
  GameTime_ = 0;
}

void GameDialog::Play() {
  State_ = StateName::Play;
}

void GameDialog::ContinueGame() {
  State_ = StateName::Play;
}

void GameDialog::Update() {
  // Time runs only while nothing covers the pictures, whatever the pause flags say: a panel
  // opened without a pause, or left open when an advertisement ended, holds the clock too.
  if (State_ != StateName::Play || Pause_ || DialogStack::AnyInFrontOf(*this)) return;
  Dialog::Update();

  const float now = Time::time();
  const float dt = Time::deltaTime();
  // The tutorial holds both the countdown and the played time.
  if (!TutorialMode) {
    // Relaxed play holds the countdown where it stands.
    if (UseTimer_) Timer_ = std::max(Timer_ - dt, 0.0f);
    GameTime_ += dt;
  }
  if (UseTimer_) {
    // EndTimer_ makes this a single start: the first frame at or below EndTime starts the ticking
    // and later frames skip it.
    if (!EndTimer_ && Timer_ <= EndTime) StartEndTimerAnim();
    if (!TutorialMode) {
      ShowCountdown(Timer_ + 0.99f);
      if (GameCommonLayout* layout = CommonLayout_.Get()) layout->SetVisibleRedAlert(EndTimer_);
    }
  }

  if (Animator* hint = animatorHint.Get()) {
    // The button shakes only after a long enough wait since the last find, the last action and the
    // last shake; the last condition spaces out repeated reminders.
    const bool idle = now - LastPickedTime_ > Globals::ShakeHintTimeLastPick &&
                      now - LastTimeAction_ > Globals::ShakeHintTimeLastAction &&
                      now - LastTimeShakeHint_ > Globals::ShakeHintTimeLastAction;
    if (idle) {
      const AdsManager* ads = AdsManager::Instance();
      // A reminder makes sense only if a tap can give a hint, from a ready video or from the
      // stock.
      const bool canHave = (ads && ads->IsRewardedVideoReady()) ||
                           (Profile::Instance() && Profile::Data().FreeHint >= 1);
      if (canHave) {
        hint->Play("Shake");
        LastTimeShakeHint_ = now;
      }
    }
  }

  // One wrong tap leaves the window per frame at most.
  if (!Misses_.empty() && Misses_.front() + Globals::MissBlockTimer < now) Misses_.pop_front();

  if (UseTimer_ && Timer_ <= 0) Loose();
}

void GameDialog::ShowCountdown(float seconds) {
  GameCommonLayout* layout = CommonLayout_.Get();
  if (!layout) return;
  if (Text* text = layout->Timer.Get()) text->text = MyUtils::TimeToStringMS(seconds);
}

void GameDialog::StartEndTimerAnim() {
  EndTimer_ = true;
  if (AudioSource* tick = AudioTimer(); tick && SoundOn()) tick->Play();
}

void GameDialog::StopEndTimerAnim() {
  // Does nothing unless the alert is running, so callers need not check first.
  if (!EndTimer_) return;
  EndTimer_ = false;
  if (GameCommonLayout* layout = CommonLayout_.Get()) layout->SetVisibleRedAlert(false);
  if (AudioSource* tick = AudioTimer(); tick && SoundOn()) tick->Stop();
}

void GameDialog::Miss(Vector2 pos, bool visualEffect) {
  const float now = Time::time();
  LastTimeAction_ = now;
  Misses_.push_back(now);
  ++MissCount_;
  if (visualEffect) {
    Sound::Play(SoundName::Missclick);
    const LocationAPI* hub = LocationAPI::Instance();
    if (hub && hub->MissClickedTemplate.IsValid()) {
      SceneObject* effect = hub->MissClickedTemplate.Instantiate(&gameObject(), {});
      if (effect) {
        effect->SetLocalPosition({pos.x, pos.y, gameObject().position().z});
      }
    }
  }
  const MetagameConfig& config = DataBase::MetagameConfig();
  // Relaxed play still records the taps but never pays the penalty.
  if (UseTimer_ && static_cast<int>(Misses_.size()) >= config.MissclickCount) {
    // With 8 seconds left and a penalty of 10, the result of -2 is clamped to 0. The level does
    // not end here: the next running Update finds 0 and calls Loose.
    Timer_ = std::clamp(Timer_ - config.SubMissclickTime, 0.0f, Timer_);
    // The taps that were paid for are dropped, so another penalty needs a full new count.
    Misses_.clear();
  }
}

// A find restarts the idle wait and forgives the wrong taps before it.
void GameDialog::Take(Vector2 /*pos*/) {
  LastPickedTime_ = LastTimeAction_ = Time::time();
  Misses_.clear();
}

void GameDialog::Pause(bool value) {
  Pause_ = value;
  Device::SetSleepTimeout(value ? SleepTimeoutSystemSetting : SleepTimeoutNeverSleep);
  if (EndTimer_ && SoundOn()) {
    // The ticking is held rather than stopped, so it goes on from the same place after the pause.
    if (AudioSource* tick = AudioTimer()) value ? tick->Pause() : tick->UnPause();
  }
}

void GameDialog::OnAdsPause(bool value) {
  IsPausedOnAds = value;
  // An advertisement watched from the shop ends with the shop still open: play stays paused
  // until the panel's own close resumes it.
  Pause(value || DialogStack::AnyInFrontOf(*this));
}

void GameDialog::Loose() {
  // Leaving Play first makes Update return early, so time-up is handled once.
  State_ = StateName::Loose;
  if (UseTimer_) StopEndTimerAnim();
  if (BlockDialog* block = BlockDialog::Instance()) block->Hide();
  ShowPlain(DialogKind::Loose);
}

void GameDialog::AddTime(float additionalSeconds) {
  // Replaces the countdown instead of adding to it: with 3 seconds left, a call with 30 gives 30.
  // Negative input gives 0. Relaxed play stores the value too, without showing it.
  Timer_ = std::max(additionalSeconds, 0.0f);
  if (!UseTimer_) return;
  ShowCountdown(additionalSeconds + 0.999f);
  if (GameCommonLayout* layout = CommonLayout_.Get()) layout->SetVisibleRedAlert(false);
}

void GameDialog::BeforeWin() {
  State_ = StateName::Win;
  if (UseTimer_) StopEndTimerAnim();
  // Kept now, before the celebration, the rating request or the result: a player who leaves
  // or whose game is killed on any of them keeps the level.
  if (Profile::Instance() && !WinKept_) {
    Profile::RecordWin(GameOptions::LevelIndex(), GameOptions::DailyDay(), GameTime_);
    WinKept_ = true;
  }
}

void GameDialog::Win() {
  State_ = StateName::Win;
  const bool askRating = GameOptions::ShowRateDialog && Profile::Instance() &&
                         Profile::Data().Language == LanguageType::En;
  // Without a rate dialog in the scene the level must still end: the result comes at once.
  if (askRating &&
      OpenDialog(
          DialogKind::RateUs, [this] { Pause(false); }, [] { ShowPlain(DialogKind::Result); }))
    return;
  ShowResult();
}

void GameDialog::ShowResult() {
  Sound::Play(SoundName::HogEnd);
  ShowPlain(DialogKind::Result);
}

bool GameDialog::ShowPlain(DialogKind kind) {
  Dialog* dialog = DialogDirectory::Find(kind);
  if (!dialog) {
    Log::Warning(std::string("GameDialog: no ") + DialogDirectory::Name(kind) + " in the scene");
    return false;
  }
  dialog->Show();
  return true;
}

bool GameDialog::OpenDialog(DialogKind kind, std::function<void()> beforeClosed,
                            std::function<void()> closed) {
  Dialog* found = DialogDirectory::Find(kind);
  // The cast gives null both for a missing dialog and for one that is not modal; found tells the
  // two apart in the log. Returning here, before the pause, matters because no close event would
  // come to lift it.
  auto* dialog = dynamic_cast<ModalDialog*>(found);
  if (!dialog) {
    Log::Warning(std::string("GameDialog: no ") + DialogDirectory::Name(kind) +
                 (found ? " that closes by the closing protocol" : " in the scene"));
    return false;
  }
  Sound::Play(SoundName::Click);
  // Play stays paused until one of the caller's handlers calls Pause(false), so each caller has to
  // pass one that does.
  Pause(true);
  // The screen and the dialogs share a scene; the handlers still check that the screen is
  // there when the close arrives.
  const std::weak_ptr<void> life = lifetime();
  // The handlers capture this, so the token is checked before they run. An empty function is
  // allowed, as the pause menu passes for the first event.
  dialog->BeforeClosedEvent.AddOnce([life, beforeClosed = std::move(beforeClosed)] {
    if (!life.expired() && beforeClosed) beforeClosed();
  });
  dialog->ClosedEvent.AddOnce([life, closed = std::move(closed)] {
    if (!life.expired() && closed) closed();
  });
  dialog->Show();
  return true;
}

bool GameDialog::CanOpenMenu() const {
  return State_ == StateName::Play && !Pause_ && !TutorialMode;
}

void GameDialog::OnPause() {
  PauseHandler();
}

void GameDialog::PauseHandler() {
  if (!CanOpenMenu()) return;
  OpenDialog(DialogKind::Pause, nullptr, [this] { Pause(false); });
}

void GameDialog::OnInvite() {
  if (!CanOpenMenu()) return;
  OpenDialog(DialogKind::Invite, nullptr, [this] { Pause(false); });
}

void GameDialog::OnShop() {
  if (!CanOpenMenu()) return;
  OpenDialog(DialogKind::Shop, nullptr, [this] { Pause(false); });
}

// Closing the screen asks first, through the exit dialog, and does nothing while a message box,
// the pause menu or the invitation is showing.
void GameDialog::CloseDialog() {
  if (!CanOpenMenu()) return;
  const MessageBoxDialog* box = MessageBoxDialog::Instance();
  if ((box && box->IsVisible()) || Visible(DialogKind::Pause) || Visible(DialogKind::Invite))
    return;
  OpenDialog(DialogKind::Exit, nullptr, [this] { Pause(false); });
}

void GameDialog::OnRate() {
  OpenDialog(
      DialogKind::RateUs, [this] { Pause(false); }, [] { ShowPlain(DialogKind::Result); });
}

void GameDialog::OnHint() {
  if (!CanUseHint()) return;
  LastTimeAction_ = Time::time();
  // Stored hints are used first, then a rewarded video, and the notice is the last resort.
  if (Profile::Instance() && Profile::Data().FreeHint > 0) {
    UseHint();
    return;
  }
  AdsManager* ads = AdsManager::Instance();
  if (ads && ads->IsRewardedVideoReady()) {
    const std::weak_ptr<void> life = lifetime();
    ads->ShowRewardedVideo(AdsConfig::AdsPlacement::get_hint, [this, life] {
      if (!life.expired()) ApplyRewardedHints();
    });
    return;
  }
  // Holds the clock while the notice is up; OnAdsErrorHandler lifts the pause whichever answer is
  // given.
  if (State_ == StateName::Play) OnAdsPause(true);
  const std::weak_ptr<void> life = lifetime();
  MessageBoxDialog::ShowNoVideo([this, life](bool answer) {
    if (!life.expired()) OnAdsErrorHandler(answer);
  });
}

void GameDialog::ApplyRewardedHints() {
  // The reward is credited to the stock first and HintRoutine then spends one from it: three
  // credited to an empty stock leave two.
  Profile::ChangeResourceAmount(DifferenceResourceName::Hint, Globals::HintsPerRewardedVideo);
  UseHint();
}

void GameDialog::UseHint() {
  StartSequence(HintRoutine());
}

Sequence GameDialog::HintRoutine() {
  // A hint always leaves a few seconds to act on it.
  if (Timer_ < 5) Timer_ = 5;
  LastTimeAction_ = Time::time();
  bool paid = false;
  if (Profile::Instance() && Profile::Data().FreeHint >= 1) {
    Profile::ChangeResourceAmount(DifferenceResourceName::Hint, -1);
    paid = true;
    co_await NextFrame();
  } else {
    co_await Seconds(0.25f);
  }
  if (HogScene* scene = HogScene::Instance()) {
    const Vector3 p = scene->UseHint();
    // A zero position is taken as no hint given: nothing is recorded, zoomed or logged for it.
    if (!(p == Vector3{})) PlayerRecord::HintUsed();
    GameDifferencesDialog* screen = GameDifferencesDialog::Instance();
    if (!(p == Vector3{}) && screen && screen->IsVisible()) {
      if (WorldController* controller = screen->Controller.Get()) controller->ZoomOut(p);
      LastTimeAction_ = Time::time();
      // Numbers the item being hinted at, counting from 1: with 10 items and 7 remaining, 10 - 7 +
      // 1 = 4.
      const int clue = scene->TotalItems() - screen->RemainingCount() + 1;
      CustomAnalytics::Arguments arguments = {"level_time",  std::to_string(RoundToInt(GameTime_)),
                                              "clue_number", std::to_string(clue),
                                              "source",      paid ? "paid" : "ad_reward"};
      // Relaxed play is told only when on, so the events of timed play stay as they were.
      if (!UseTimer_) arguments.insert(arguments.end(), {"relaxed", "true"});
      CustomAnalytics::Log("hint_used", arguments);
    }
  }
  Sound::Play(SoundName::Hint);
}

void GameDialog::OnAdsShowHandler() {
  // The advertisement hooks act only in Play, so one shown after a win or time-up leaves the pause
  // state alone.
  if (State_ == StateName::Play) OnAdsPause(true);
}

void GameDialog::OnAdsEndShowHandler() {
  if (State_ == StateName::Play) OnAdsPause(false);
}

void GameDialog::OnAdsErrorHandler(bool /*value*/) {
  if (State_ == StateName::Play) OnAdsPause(false);
}

}  // namespace quill
