/*
 * Builds three stretched children of the canvas: the coin flight, the listener that starts it, and
 * the win celebration. The flight comes first because the listener needs a pointer to it.
 */
#include "effects/play_screen_effects.hpp"

#include "effects/effect_templates.hpp"
#include "effects/flying_animation_component.hpp"
#include "effects/hint_reward_flight.hpp"
#include "effects/win_celebration.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill {

void AddPlayScreenEffects(SceneObject* canvas, SceneObject* hintButton) {
  if (!canvas) return;
  RectTransform* flyingRect = RectTransform::Create("FlyingAnimation", canvas);
  flyingRect->StretchToParent();
  auto* flying = flyingRect->gameObject().AddComponent<FlyingAnimationComponent>();
  FlyingAnimationComponentInfo coins;
  coins.Template = EffectTemplates::FlyingCoin();
  // A longer flight than the quick default: the button is most of the screen away.
  coins.FlyingTime = 0.4f;
  coins.StartScale = 1.6f;
  coins.EndScale = 0.5f;
  // Becomes index 0, which is the reward's default Kind. A coin arrives 0.1 + 1.5 * 0.4 = 0.7 s
  // after it leaves.
  flying->Objects.push_back(coins);

  RectTransform* rewardRect = RectTransform::Create("HintReward", canvas);
  rewardRect->StretchToParent();
  auto* reward = rewardRect->gameObject().AddComponent<HintRewardFlight>();
  reward->Flying = flying;
  // Without a button the target stays empty, and the reward's handler then starts no flight.
  reward->Target.Reset(hintButton ? hintButton->GetComponent<RectTransform>() : nullptr);

  RectTransform* celebration = RectTransform::Create("WinCelebration", canvas);
  celebration->StretchToParent();
  celebration->gameObject().AddComponent<WinCelebration>();
}

}  // namespace quill
