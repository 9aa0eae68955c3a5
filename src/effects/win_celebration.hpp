#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

// Confetti over the whole game screen when the last difference is found. Sits on a UI object
// stretched over the screen; the confetti removes itself once every piece has fallen.
class WinCelebration : public Component {
 public:
  void BeforeWinHandler();
  SceneObject* Confetti() const { return Confetti_.Get(); }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  Ref<SceneObject> Confetti_;
};

}  // namespace quill
