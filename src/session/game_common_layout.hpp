#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {

// Where the play screen shows the countdown, and the red glow of its last seconds.
class GameCommonLayout : public Component {
 public:
  // What stands in the countdown's place in relaxed play: the infinity sign, which the
  // interface font draws.
  static constexpr const char* RelaxedSymbol = "\u221E";

  Ref<Text> Timer;
  // May be absent.
  Ref<SceneObject> RedAlert;

  void SetVisibleRedAlert(bool bVisible);
  // Relaxed play: the calm symbol instead of the countdown, and no red glow.
  void ShowRelaxed();
};

}  // namespace quill
