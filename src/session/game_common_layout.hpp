#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {

// Where the play screen shows the countdown, and the red glow of its last seconds.
class GameCommonLayout : public Component {
 public:
  Ref<Text> Timer;
  // May be absent.
  Ref<SceneObject> RedAlert;

  void SetVisibleRedAlert(bool bVisible);
};

}  // namespace quill
