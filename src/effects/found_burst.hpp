#pragma once

#include "platform/engine/component.hpp"

namespace quill {

class SkeletonAnimation;
class TrackEntry;

// Throws sparks out of a found mark when its closing burst starts at the win. Sits beside the
// mark's SkeletonAnimation; the sparks remove themselves once they have faded.
class FoundBurst : public Component {
 public:
  static constexpr const char* BurstAnimationName = "green_circle_explosion";

 protected:
  void Awake() override;

 private:
  void StartAnimationHandler(TrackEntry& entry);
};

}  // namespace quill
