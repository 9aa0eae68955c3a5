#pragma once

#include "platform/engine/component.hpp"

namespace quill {

class SkeletonAnimation;

// Plays the hint pointer once and removes it. A pointer without a skeleton player stays.
class HintManager : public Component {
 public:
  static constexpr const char* IdleAnimationName = "hint";

 protected:
  void Awake() override;

 private:
  SkeletonAnimation* Animation_ = nullptr;
};

}  // namespace quill
