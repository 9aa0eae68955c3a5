#pragma once

#include "dialogs/dialog.hpp"
#include "dialogs/simple_animation_component.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {

class PlayController;

// A start panel over the level: it shows itself on its first frame, clears the black fade and
// waits for its play button; the button dismisses the panel and starts the session. Once
// dismissed it is gone for good. Whether a level scene has one is the scene's choice.
class StartDialog : public Dialog {
 public:
  static StartDialog* Instance() { return Instance_; }

  // Texts of the scene; the dialog does not fill them.
  Ref<Text> Caption, Message;
  Ref<SceneObject> Button;
  // Its forward play dismisses the panel.
  Ref<SimpleAnimationComponent> Anim;

  void Show() override;
  void OnPlay();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void DismissHandler();
  static PlayController* Session();

  static inline StartDialog* Instance_ = nullptr;
};

}  // namespace quill
