/*
 * Runs the screen of a won level, from keeping the win to loading what comes next. Show does
 * nearly all the work in one call: it makes sure the win is recorded, then reads the resulting
 * progress to choose captions, title region, like counter and analytics. The mascot's first clip
 * hands over to a looping idle through its end event. OnOK leads through OnPlay, which picks a
 * level index, to LoadHog, which saves the profile and changes the scene a frame later.
 * LoadPending_ lets that path run once per dialog.
 */
#include "dialogs/result_dialog.hpp"

#include "app/analytics/custom_analytics.hpp"
#include "app/audio/sound.hpp"
#include "app/config/data_base.hpp"
#include "app/level/daily_picture.hpp"
#include "app/level/game_options.hpp"
#include "app/level/playable_levels.hpp"
#include "app/localization/localization.hpp"
#include "app/profile/daily_wins.hpp"
#include "app/profile/profile.hpp"
#include "dialogs/dialog_directory.hpp"
#include "differences/hog_rules.hpp"
#include "differences/location_api.hpp"
#include "differences/play_controller.hpp"
#include "flow/cleanup_loader.hpp"
#include "flow/scene_name.hpp"
#include "monetisation/ads_manager.hpp"
#include "platform/engine/anim/animation.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/number_format.hpp"
#include "platform/engine/numbers.hpp"
#include "platform/engine/random.hpp"

namespace quill {

namespace {

// The device's own dimming, after play kept the screen awake.
constexpr int kSleepAsSystemSays = -2;

void SetText(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->text = text;
}

void SetShown(SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

int LevelCount() {
  return static_cast<int>(DataBase::MetagameConfig().Levels.size());
}

}  // namespace

void ResultDialog::Awake() {
  DialogAnimated::Awake();
  ClaimInstance();
  DialogDirectory::Register(DialogKind::Result, this);
  SetText(Title, Localization::Get(StringName::LevelComplete));
  SetText(soonTitle, Localization::Get(StringName::AllLevelsComplete));
}

// The qualified call runs the base Dialog's Hide directly, passing over any override in the
// classes derived from it.
void ResultDialog::Start() {
  Dialog::Hide();
}

void ResultDialog::OnDestroy() {
  DialogDirectory::Unregister(DialogKind::Result, this);
  ReleaseInstance();
}

// The index is the seed, so a level shows the same count on every visit. The first draw picks the
// form and the second the number: a second draw of 7 in the rarer branch gives 7 * 1000 - 1 =
// 6999. Adding or reordering draws would change the counts levels already show.
int ResultDialog::LikeCountFor(int levelIndex) {
  const Random::State saved = Random::GetState();
  Random::InitState(static_cast<uint32_t>(levelIndex));
  int count;
  if (Random::Range(0, 100) > 10) {
    count = Random::Range(2000, 29999);
  } else {
    // One win in nine shows a round count just under a thousand mark.
    count = Random::Range(2, 30) * 1000 - 1;
  }
  Random::SetState(saved);
  return count;
}

std::string ResultDialog::FormatLikes(int count) {
  // "#,#" writes nothing at all for 0.
  if (count == 0) return std::string();
  return NumberFormat::ForLocale(Device::locale()).Grouped(count);
}

void ResultDialog::Show() {
  DialogAnimated::Show();
  Timer_ = 0;
  State_ = State::End;
  GameDialog_ = LocationAPI::Instance() ? LocationAPI::Instance()->GameDialog() : nullptr;
  if (!GameDialog_) GameDialog_ = PlayController::Instance();

  if (const AdsManager* ads = AdsManager::Instance()) {
    GameOptions::NeedShowAds = ads->NeedShowAdsAfterWin();
  } else {
    Log::Warning("ResultDialog: no AdsManager, the interstitial pacing stays as it was");
  }

  // Paired with UnblockInput in ForwardEndedHander, which runs later in this same call; a return
  // added between the two would leave input blocked.
  BlockInput();

  const int index = GameOptions::LevelIndex();
  const int count = LevelCount();
  const int daily = GameOptions::DailyDay();
  if (!GameDialog_) Log::Warning("ResultDialog: no play controller, level_time reported as 0");
  const float gameTime = GameDialog_ ? GameDialog_->GameTime() : 0.0f;
  // The play controller keeps its win the moment it is won; a panel shown some other way keeps
  // it here.
  if (!GameDialog_ || !GameDialog_->WinKept()) Profile::RecordWin(index, daily, gameTime);

  const int level = Profile::Data().Level;
  SceneObject* okButton = OkButtonAndroid.Get();
  SceneObject* streak = DailyStreakCaption.Get() ? &DailyStreakCaption->gameObject() : nullptr;
  SetShown(streak, daily != 0);
  if (daily) {
    // The next level in order waits where it was.
    SetText(OkCaptionAndroid, level < count
                                  ? Format(Localization::Get(StringName::Level), level + 1)
                                  : Localization::Get(StringName::PlayRandomLevel));
    SetText(CurrentLevelCaption, DailyPicture::Title(daily));
    SetText(DailyStreakCaption, Format(Localization::Get(StringName::DailyStreak),
                                       DailyWins::Streak(Profile::Data(), daily)));
    SetShown(commonRegionTitle.Get(), true);
    SetShown(soonRegionTitle.Get(), false);
  } else if (level < count) {
    // Indices count from 0 and captions from 1: after index 4 the panel names level 5 and OK
    // offers level 6.
    SetText(OkCaptionAndroid, Format(Localization::Get(StringName::Level), index + 2));
    SetText(CurrentLevelCaption, Format(Localization::Get(StringName::Level), index + 1));
    SetShown(commonRegionTitle.Get(), true);
    SetShown(soonRegionTitle.Get(), false);
  } else {
    SetText(OkCaptionAndroid, Localization::Get(StringName::PlayRandomLevel));
    SetShown(commonRegionTitle.Get(), false);
    SetShown(soonRegionTitle.Get(), true);
  }
  SetShown(okButton, false);

  CustomAnalytics::Arguments arguments = {"lvl", std::to_string(index + 1), "level_time",
                                          std::to_string(RoundToInt(gameTime))};
  // Relaxed play is told only when on, so the events of timed play stay as they were.
  if (Profile::Instance() && Profile::Relaxed())
    arguments.insert(arguments.end(), {"relaxed", "true"});
  if (daily) arguments.insert(arguments.end(), {"daily", "true"});
  CustomAnalytics::Log("level_completed", arguments);
  // Sent besides level_completed, not in its place; a daily win is left out even when every level
  // is done.
  if (!daily && Profile::IsAllLevelCompleted()) CustomAnalytics::Log("random_completed", arguments);

  ForwardEndedHander();

  if (SkeletonAnimation* mascot = SkeletonAnim.Get()) {
    if (TrackEntry* entry = mascot->SetAnimation(0, MascotAnimation, false))
      entry->CompleteEvent.Add(this, &ResultDialog::TrackEndAnimationHandler);
  }

  Device::SetSleepTimeout(kSleepAsSystemSays);

  SceneObject* caption = FakeLikeCaption.Get() ? &FakeLikeCaption->gameObject() : nullptr;
  SceneObject* heart = FakeLikeToggle.Get() ? &FakeLikeToggle->gameObject() : nullptr;
  // Level is the progress after this win: at 3 the counter stays hidden, at 4 it can appear. It
  // goes away again once every level is done, and a daily win shows its streak in that place.
  const bool likes = !daily && level < count && level > 3;
  if (likes) {
    RandomLike = LikeCountFor(index);
    SetText(FakeLikeCaption, FormatLikes(RandomLike));
  }
  SetShown(caption, likes);
  SetShown(heart, likes);
}

void ResultDialog::ForwardEndedHander() {
  UnblockInput();
  Timer_ = 0;
  State_ = State::End;
  SetShown(OkButtonAndroid.Get(), true);
}

void ResultDialog::SetState(State state) {
  Timer_ = 0;
  State_ = state;
  if (state == State::End) SetShown(OkButtonAndroid.Get(), true);
}

void ResultDialog::TrackEndAnimationHandler(TrackEntry&) {
  if (SkeletonAnimation* mascot = SkeletonAnim.Get())
    mascot->SetAnimation(0, MascotIdleAnimation, true);
}

// OK is already visible while the opening clip plays, so a press during the clip is dropped here,
// without a sound.
void ResultDialog::OnOK() {
  const SceneObject* ok = OkButtonAndroid.Get();
  const SimpleAnimationComponent* anim = Anim.Get();
  if (ok && ok->activeSelf() && anim && anim->IsPlaying()) return;
  Sound::Play(SoundName::Click);
  OnPlay();
}

void ResultDialog::OnPlay() {
  if (LoadPending_) return;
  const int count = LevelCount();
  if (count == 0) {
    Log::Error("ResultDialog: no configured level to play next");
    return;
  }
  // The next level in order that can be played; every level done (or none left in order that
  // can be): any but the last configured one, the level just won included, and the last one
  // only when nothing else is left.
  int index = PlayableLevels::NextInOrder(Profile::Data().Level, count);
  if (index < 0) index = PlayableLevels::Draw(count - 1, -1);
  // A negative index means nothing was found. With 10 levels, index 9 is the last resort; if that
  // one is refused too, the level set up now is loaded again.
  if (index < 0)
    index = PlayableLevels::IsRefusedAt(count - 1) ? GameOptions::LevelIndex() : count - 1;
  GameOptions::SetupLevel(index);
  LoadHog();
}

// The flag is not cleared anywhere in this class, as the scene load takes the dialog with it. A
// second call returns before it can save again or queue another load.
void ResultDialog::LoadHog() {
  if (LoadPending_) return;
  LoadPending_ = true;
  HogRules::Initialize();
  Profile::Save(false);
  StartSequence(LoadHogNextFrame());
}

// The load waits for the next frame, so the click handler that started it has returned before the
// scene is replaced.
Sequence ResultDialog::LoadHogNextFrame() {
  co_await NextFrame();
  CleanupLoader::LoadScene(SceneName::Hog, true);
}

// A press during either heart clip is ignored. The switch flips before the clip and the count are
// chosen from it, so 6999 turns to 7000 when liked and back to 6999 when not. The event goes out
// on the first accepted press only and carries the count without the player's own like.
void ResultDialog::OnFakeLike() {
  UISwitch* toggle = FakeLikeToggle.Get();
  if (!toggle) return;
  Animation* heart = toggle->GetComponent<Animation>();
  if (heart && (heart->IsPlaying(LikeClip) || heart->IsPlaying(UnlikeClip))) return;
  Sound::Play(SoundName::Click);
  toggle->Checked(!toggle->Checked());
  const bool liked = toggle->Checked();
  if (heart) {
    const char* clip = liked ? LikeClip : UnlikeClip;
    if (AnimationState* state = heart->GetState(clip)) state->time = 0;
    heart->Play(clip);
  }
  SetText(FakeLikeCaption, FormatLikes(liked ? RandomLike + 1 : RandomLike));
  if (!Liked) {
    Liked = true;
    CustomAnalytics::Log("like", "fake_like", std::to_string(RandomLike));
  }
}

void ResultDialog::CloseDialog() {
  Device::MoveToBackground();
}

}  // namespace quill
