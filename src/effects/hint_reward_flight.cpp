/*
 * Turns a hint grant into a coin flight and a pulse of the target at each arrival. The handler
 * converts both end points into the flying component's space, notes the target's scale and starts
 * the run; the arrival callback then calls Pulse and passes the coin's number on.
 */
#include "effects/hint_reward_flight.hpp"

#include <algorithm>

#include "app/profile/profile.hpp"
#include "effects/flying_animation_component.hpp"
#include "platform/engine/tween/tweens.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill {
namespace {

Vector2 ScreenCentre(const RectTransform& rt) {
  return rt.LocalToWorld() * rt.rect().center();
}

}  // namespace

void HintRewardFlight::Awake() {
  Profile::HintsGrantedEvent.Add(this, &HintRewardFlight::HintsGrantedHandler);
}

void HintRewardFlight::OnDestroy() {
  Profile::HintsGrantedEvent.Remove(this, &HintRewardFlight::HintsGrantedHandler);
}

void HintRewardFlight::HintsGrantedHandler(int amount) {
  RectTransform* target = Target.Get();
  auto* own = GetComponent<RectTransform>();
  if (!Flying || !target || !own || amount <= 0 || Flying->IsRunning()) return;
  auto* space = Flying->GetComponent<RectTransform>();
  if (!space) return;
  // Play takes points in the flying object's local space, so both centres go through world space
  // and back through this inverse.
  const Affine2 toFlying = space->LocalToWorld().Inverse();
  const Vector2 from = toFlying * ScreenCentre(*own);
  const Vector2 to = toFlying * ScreenCentre(*target);
  TargetScale_ = target->gameObject().localScale();
  Flying->Play(
      Kind, from, to, std::min(amount, MaxCoins), nullptr,
      [this, life = lifetime()](int n) {
        // The flying component may outlive this one, so the token is checked before members are
        // touched.
        if (life.expired()) return;
        Pulse();
        CoinArrivedEvent.Invoke(n);
      },
      nullptr);
}

void HintRewardFlight::Pulse() {
  RectTransform* target = Target.Get();
  if (!target) return;
  Ref<SceneObject> button(&target->gameObject());
  // Ends the pulse of the previous coin, so two tweens do not write the scale together.
  Tweens::StopAll(this);
  // Jumps to 1.18 times the noted scale and settles back in 0.18 s. Scaling from that base keeps
  // quick arrivals from adding up.
  Tweens::Float(this, 1.18f, 1.0f, 0.18f, Ease::Linear, [button, base = TargetScale_](float s) {
    if (SceneObject* b = button.Get()) b->SetLocalScale({base.x * s, base.y * s, base.z});
  });
}

}  // namespace quill
