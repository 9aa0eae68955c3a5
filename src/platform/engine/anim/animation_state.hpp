#pragma once

#include <memory>
#include <string>

#include "platform/engine/anim/animation_clip.hpp"

namespace quill {

// The playback state of one clip in an Animation player.
class AnimationState {
 public:
  AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
      : name(std::move(name)), clip(std::move(clip)), wrapMode(this->clip->wrapMode) {}

  const std::string name;
  const std::shared_ptr<const AnimationClip> clip;
  // Negative plays backwards.
  float speed = 1;
  // Seconds into the clip.
  float time = 0;
  // An enabled state advances and is applied every frame; the player "is playing" it.
  bool enabled = false;
  // A state of weight 0 advances but is not applied.
  float weight = 1;
  WrapMode wrapMode;

  float length() const { return clip->length(); }
  float normalizedTime() const { return length() > 0 ? time / length() : 0; }
  void SetNormalizedTime(float t) { time = t * length(); }
};

}  // namespace quill
