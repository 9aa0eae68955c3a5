/*
 * Runs one clip in either direction by changing the sign of its speed, and remembers the direction
 * in AnimState_ so that Update can raise the matching ended event when the player stops. Both play
 * methods set speed and direction first, then either start the clip from its proper end or, if it
 * is already running, raise the opposite direction's event. Choosing another clip changes the
 * player's default clip and StateName_ together, which later plays look up.
 */
#include "dialogs/simple_animation_component.hpp"

#include "app/config/globals.hpp"
#include "platform/engine/log.hpp"

namespace quill {

void SimpleAnimationComponent::Awake() {
  if (!Anim) Anim.Reset(GetComponent<Animation>());
  if (Animation* player = Player(); player && player->clip()) StateName_ = player->clip()->name;
}

Animation* SimpleAnimationComponent::Player() const {
  return Anim.Get();
}

quill::AnimationState* SimpleAnimationComponent::State() {
  Animation* player = Player();
  // Covers a player or clip that was assigned after Awake.
  if (player && StateName_.empty() && player->clip()) StateName_ = player->clip()->name;
  quill::AnimationState* state = player ? player->GetState(StateName_) : nullptr;
  if (!state && !ReportedMissing_) {
    // Without a clip every play ends at once, so a dialog still opens, closes and unblocks.
    Log::Error("SimpleAnimationComponent on " + gameObject().name() + " has no clip to play");
    ReportedMissing_ = true;
  }
  return state;
}

bool SimpleAnimationComponent::IsPlaying() const {
  const Animation* player = Player();
  return player && player->isPlaying();
}

void SimpleAnimationComponent::PlayForward(float delay) {
  quill::AnimationState* state = State();
  if (state) state->speed = ForwardSpeed;
  // Set even without a state: Update then finds nothing playing and raises the ended event, so
  // callers waiting for it are not stuck.
  AnimState_ = AnimState::Forward;
  if (!IsPlaying()) {
    if (delay == 0) {
      if (state) {
        state->SetNormalizedTime(0);
        Player()->Play(state->name);
      }
    } else {
      StartSequence(DelayedForward(delay));
    }
    return;
  }
  // A backward play is under way: it carries on from where it is, the other way round.
  if (BackwardEndedEvent.IsSet()) BackwardEndedEvent.Invoke();
}

Sequence SimpleAnimationComponent::DelayedForward(float delay) {
  co_await Seconds(delay);
  if (IsPlaying()) co_return;
  if (quill::AnimationState* state = State()) {
    state->SetNormalizedTime(0);
    Player()->Play(state->name);
  }
}

void SimpleAnimationComponent::PlayBackward() {
  quill::AnimationState* state = State();
  if (state) state->speed = BackwardSpeed;
  AnimState_ = AnimState::Backward;
  if (!IsPlaying()) {
    if (state) {
      // A negative speed has to start from the clip's end. At the default -2 a one-second clip
      // closes in half a second.
      state->SetNormalizedTime(1);
      Player()->Play(state->name);
    }
    return;
  }
  if (ForwardEndedEvent.IsSet()) ForwardEndedEvent.Invoke();
}

void SimpleAnimationComponent::Update() {
  if (AnimState_ == AnimState::None || IsPlaying()) return;
  const ActionList& ended =
      AnimState_ == AnimState::Backward ? BackwardEndedEvent : ForwardEndedEvent;
  // Cleared before the handlers run, so a play started by a handler keeps its new direction and
  // the same end is not raised twice.
  AnimState_ = AnimState::None;
  if (ended.IsSet()) ended.Invoke();
}

bool SimpleAnimationComponent::SelectState(const std::string& name) {
  Animation* player = Player();
  if (!player) return false;
  for (const auto& state : player->states()) {
    if (state->name != name) continue;
    player->SetClip(state->clip);
    StateName_ = state->name;
    // A new clip earns a fresh report if its state later goes missing. When no name matches, the
    // previous clip stays selected.
    ReportedMissing_ = false;
    return true;
  }
  return false;
}

void SimpleAnimationComponent::SetAnimation(const std::string& name) {
  if (!SelectState(name)) Log::Error("SetAnimation not found " + name);
}

void SimpleAnimationComponent::SetSecondAnim(const std::string& name) {
  // For example, "open" becomes "open_ws" on a wide screen; if that clip is absent there is no
  // fallback to "open".
  const std::string wanted = Globals::WideScreen ? name + "_ws" : name;
  if (!SelectState(wanted)) Log::Error("Not found animation <" + wanted + ">");
}

void SimpleAnimationComponent::Rewind() {
  quill::AnimationState* state = State();
  if (!state) return;
  state->time = 0;
  // The state is enabled at full weight just for the sample, then disabled so that the clip does
  // not run on.
  state->enabled = true;
  state->weight = 1;
  Player()->Sample();
  state->enabled = false;
}

}  // namespace quill
