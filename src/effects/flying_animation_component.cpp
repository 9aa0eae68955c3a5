/*
 * Runs one stream of flying copies from a single clock. Play works out when each copy leaves and
 * arrives and builds one clip that the copies share; Update moves the clock, spawns copies and
 * reports arrivals from the two timetables, and Finish ends the run. The clip does the moving,
 * scaling and fading, so the timetables and the clip's key times must be derived from the same
 * Info_ values. Copies stay in Objects_ after they arrive and are destroyed together at the end.
 */
#include "effects/flying_animation_component.hpp"

#include <algorithm>
#include <string>

#include "app/audio/sound.hpp"
#include "app/input/ui_manager.hpp"
#include "platform/engine/anim/animation.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/time.hpp"

namespace quill {
namespace {

constexpr const char* kClipName = "anim";

AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
  AnimationCurve curve;
  for (const auto& [time, value] : keys) {
    Keyframe key;
    key.time = time;
    key.value = value;
    curve.AddKey(key);
  }
  return curve;
}

}  // namespace

void FlyingAnimationComponent::Awake() {
  ClaimInstance();
  gameObject().SetActive(false);
}

// Ends a run without calling endedCallback. The copies are held by Ref, so one that is already
// gone reads as null and is skipped.
void FlyingAnimationComponent::OnDestroy() {
  for (Ref<SceneObject>& object : Objects_) {
    if (SceneObject* o = object.Get()) SceneObject::Destroy(o);
  }
  Objects_.clear();
  Unblock();
  ReleaseInstance();
}

// Blocked_ records that this component holds a block, so repeated calls take one block and Unblock
// gives back exactly that one.
void FlyingAnimationComponent::Block() {
  if (Blocked_) return;
  if (UIManager* ui = UIManager::Instance()) {
    ui->Block(false);
    Blocked_ = true;
  }
}

void FlyingAnimationComponent::Unblock() {
  if (!Blocked_) return;
  Blocked_ = false;
  if (UIManager* ui = UIManager::Instance()) ui->Unblock();
}

void FlyingAnimationComponent::Play(int index, Vector3 from, Vector3 to, int count,
                                    std::function<void(int)> flyOutCallback,
                                    std::function<void(int)> flyInCallback,
                                    std::function<void()> endedCallback) {
  // A call ignored here drops its callbacks too: endedCallback does not run for it.
  if (Running_) return;
  if (index < 0 || index >= static_cast<int>(Objects.size())) {
    Log::Error("FlyingAnimationComponent: no flying object kind " + std::to_string(index));
    return;
  }
  // A copy, so later edits to Objects do not alter a run under way.
  Info_ = Objects[static_cast<size_t>(index)];

  // Must equal key time d in CreateAnim, so that an arrival is reported as the copy reaches To_.
  // With the defaults it is 0.1 + 1.5 * 0.25 = 0.475 s.
  const float flight = Info_.FadeInTime + 1.5f * Info_.FlyingTime;
  // With the defaults and a count of 3, copies leave at 0, 0.067 and 0.133 s and arrive at 0.475,
  // 0.542 and 0.608 s; AnimLength_ is then 0.133 + 0.475 + 0.1 + 0.3 = 1.008 s.
  FlyOutTimers_.assign(1, 0.0f);
  for (int i = 1; i < count; ++i)
    FlyOutTimers_.push_back(FlyOutTimers_.back() + Info_.Step);
  FlyInTimers_.clear();
  for (int i = 0; i < count; ++i)
    FlyInTimers_.push_back(FlyOutTimers_[static_cast<size_t>(i)] + flight);

  Counter_ = 0;
  Running_ = true;
  Block();
  gameObject().SetActive(true);

  From_ = from;
  To_ = to;
  FlyOutCallback_ = std::move(flyOutCallback);
  FlyInCallback_ = std::move(flyInCallback);
  EndedCallback_ = std::move(endedCallback);
  Timer_ = 0;
  SpawnIndex_ = 0;
  FlyInIndex_ = 0;
  AnimLength_ = FlyOutTimers_.back() + flight + Info_.FadeOutTime + Info_.Delay;

  // Needs Info_, From_ and To_ set, and must come before Spawn, which hands out Clip_.
  CreateAnim();
  // The first copy leaves inside Play itself, so flyOutCallback hears number 1 before Play
  // returns.
  if (FlyOutTimers_.front() == 0) Spawn();
}

// The keys are a, growth done; c, the middle of the path; d, arrival; e, faded out. With the
// defaults they fall at 0.1, 0.225, 0.475 and 0.575 s.
void FlyingAnimationComponent::CreateAnim() {
  const float a = Info_.FadeInTime;
  const float c = a + 0.5f * Info_.FlyingTime;
  const float d = c + Info_.FlyingTime;
  const float e = d + Info_.FadeOutTime;
  const float xCoef = std::clamp(Info_.XCoef, 0.0f, 1.0f);
  const float yCoef = std::clamp(Info_.YCoef, 0.0f, 1.0f);
  // From (0, 0) to (100, 100) with coefficients 0.4 and 0.7 the middle key is (60, 30). Equal
  // coefficients would put it on the straight line.
  const float mx = To_.x + (From_.x - To_.x) * xCoef;
  const float my = To_.y + (From_.y - To_.y) * yCoef;

  Clip_ = std::make_shared<AnimationClip>(kClipName, e, WrapMode::Once);
  AnimationCurve x = Keys({{0, From_.x}, {a, From_.x}, {c, mx}, {d, To_.x}, {e, To_.x}});
  x.SmoothTangents(2, 1);
  AnimationCurve y = Keys({{0, From_.y}, {a, From_.y}, {c, my}, {d, To_.y}, {e, To_.y}});
  y.SmoothTangents(2, -10);
  const float grow = Info_.StartScale, small = Info_.EndScale;
  Clip_->SetCurve("", AnimatedProperty::PositionX, std::move(x));
  Clip_->SetCurve("", AnimatedProperty::PositionY, std::move(y));
  // Full size is held until the middle key and shrinks from there, while opacity stays at 1 until
  // arrival.
  Clip_->SetCurve("", AnimatedProperty::Scale,
                  Keys({{0, small}, {a, grow}, {c, grow}, {d, small}, {e, small}}));
  Clip_->SetCurve("", AnimatedProperty::Opacity, Keys({{0, 0}, {a, 1}, {d, 1}, {e, 0}}));
}

void FlyingAnimationComponent::Spawn() {
  SceneObject* copy = Info_.Template.Instantiate(&gameObject(), gameObject().TransformPoint(From_));
  if (copy) {
    if (auto* player = copy->GetComponent<Animation>()) {
      player->AddClip(Clip_, kClipName);
      player->Play(kClipName);
      // Applies the clip's first pose at once, so the copy does not wait for the player's next
      // update to take it.
      player->Sample();
    } else {
      Log::Error("FlyingAnimationComponent: template " + Info_.Template.name() +
                 " has no clip player");
    }
    Objects_.emplace_back(copy);
  }
  // The sound, the callback and the index step do not depend on a copy having been made, so the
  // timetable goes on without one.
  Sound::Play(SoundName::Click);
  if (FlyOutCallback_) FlyOutCallback_(++Counter_);
  ++SpawnIndex_;
}

void FlyingAnimationComponent::Update() {
  if (!Running_) return;
  Timer_ += Time::deltaTime();
  if (Timer_ > AnimLength_) {
    Finish();
    return;
  }
  // At most one leaving and one arrival are handled in a frame; after a long frame the others
  // follow one per frame.
  if (SpawnIndex_ < static_cast<int>(FlyOutTimers_.size()) &&
      Timer_ >= FlyOutTimers_[static_cast<size_t>(SpawnIndex_)]) {
    Spawn();
  }
  if (FlyInIndex_ < static_cast<int>(FlyInTimers_.size()) &&
      Timer_ >= FlyInTimers_[static_cast<size_t>(FlyInIndex_)]) {
    ++FlyInIndex_;
    if (FlyInCallback_) FlyInCallback_(FlyInIndex_);
  }
}

// Running_, the input block and the old copies are cleared before the ended callback, so a Play
// from inside it is accepted and starts with an empty Objects_.
void FlyingAnimationComponent::Finish() {
  Running_ = false;
  Unblock();
  gameObject().SetActive(false);
  for (Ref<SceneObject>& object : Objects_) {
    if (SceneObject* o = object.Get()) SceneObject::Destroy(o);
  }
  Objects_.clear();
  // Taken out first: the callback may start the next effect.
  std::function<void()> ended = std::move(EndedCallback_);
  // A moved-from std::function has no specified content, so it is emptied explicitly.
  EndedCallback_ = nullptr;
  FlyOutCallback_ = nullptr;
  if (ended) ended();
}

}  // namespace quill
