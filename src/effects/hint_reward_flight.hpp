#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

class FlyingAnimationComponent;
class RectTransform;

// Flies coins to the hint button whenever the player is given hints (bought, won from an
// advertisement or free): one coin per hint, at most MaxCoins, from the middle of its own
// rectangle to Target. The flight blocks UI input while it runs. Hints granted while coins
// are already flying add no second flight.
class HintRewardFlight : public Component {
 public:
  FlyingAnimationComponent* Flying = nullptr;
  Ref<RectTransform> Target;
  int Kind = 0;
  int MaxCoins = 10;

  // Each coin's arrival with its number, for whoever counts along.
  Event<int> CoinArrivedEvent;

  void HintsGrantedHandler(int amount);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Pulse();

  Vector3 TargetScale_{1, 1, 1};
};

}  // namespace quill
