#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {

// The hint button's face: the number of stored hints, or the offer of new hints for watching
// an advertisement ("+3") when none are stored.
class UIHintButton : public Component {
 public:
  Ref<SceneObject> PlayImg;
  Ref<SceneObject> HintImg;
  Ref<Text> HintCountText;

 protected:
  void Update() override;
};

}  // namespace quill
