#pragma once

#include <string>

#include "platform/engine/component.hpp"

namespace quill {

// Removes its object when the object's clip reaches the event placed at its end
// ("AnimationEndedHandler"). A clip without that event leaves the object to its parent.
class ImageAnimationComponent : public Component {
 public:
  static constexpr const char* EndEventName = "AnimationEndedHandler";

  void AnimationEndedHandler();

 protected:
  // Flattens the object onto its parent's plane and listens to the clip player's events.
  void Start() override;

 private:
  void ClipEventHandler(const std::string& name);
};

}  // namespace quill
