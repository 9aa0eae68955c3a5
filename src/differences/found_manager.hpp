#pragma once

#include "platform/engine/component.hpp"

namespace quill {

class SkeletonAnimation;

// Animates a found mark: it comes in, rests, and bursts at the win after the delay its
// picture's closing celebration gives it. Needs a SkeletonAnimation on the same object.
class FoundManager : public Component {
 public:
  static constexpr const char* FoundStartAnimationName = "yellow_circle_explosion";
  static constexpr const char* FoundIdleAnimationName = "yellow_circle_idle";
  static constexpr const char* FoundEndAnimationName = "green_circle_explosion";

  // Seconds left until the burst; 0 when none is pending.
  float TimeDelay = 0;

  // The appear animation on track 0, followed once by the resting one.
  void OnStart();
  // Seconds of the appear animation.
  float GetFoundTime() const;
  // The burst after delay seconds (at once for exactly 0) with find sound number itemID.
  void DelayBeforeWin(float delay, int itemID);

 protected:
  void Update() override;

 private:
  SkeletonAnimation* Player() const;
  void Burst();

  int ItemWinID_ = 0;
};

}  // namespace quill
