#pragma once

#include <functional>

#include "dialogs/dialog.hpp"
#include "dialogs/simple_animation_component.hpp"
#include "platform/engine/single_instance.hpp"

namespace quill {

// A full-screen black fade. Its default clip played forwards turns the screen black, played
// backwards clears it. It holds one input block from Show until the caller's Hide. It never
// reacts to the back key.
class BlackDialog : public Dialog, public SingleInstance<BlackDialog> {
 public:
  Ref<SimpleAnimationComponent> Anim;

  using Dialog::Hide;
  using Dialog::Show;
  // appear: the black clears and the scene behind shows; otherwise the screen turns black.
  // handler runs when the fade has ended and must call Hide(appear). The first show always
  // waits five frames (the panel has never been drawn), then delay seconds if above 0.
  void Show(bool appear, std::function<void()> handler, float delay);
  // Ends a fade: gives the block back; after a clearing fade the panel goes too.
  void Hide(bool appear);
  bool IsPanel() const override { return false; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void StartFade(bool appear, std::function<void()> handler);
  Sequence WaitAndFade(bool appear, std::function<void()> handler);

  bool Updated_ = false;
  float Delay_ = 0;
};

}  // namespace quill
