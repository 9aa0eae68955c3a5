#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/math_types.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/pointer_handlers.hpp"

namespace quill {

class Graphic;

// A clickable control: raises ClickEvent on a click while it and its canvas groups are
// interactable, and tints its target graphic while pressed.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerExitHandler,
               public IPointerEnterHandler {
 public:
  Event<> ClickEvent;
  bool interactable = true;
  // The graphic tinted on press; the object's own Graphic when left empty or once it is gone.
  Ref<Graphic> targetGraphic;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  Graphic* Target() const;
  bool pressed_ = false;
  bool inside_ = false;
  int shownState_ = 0;  // 0 normal, 1 pressed, 2 disabled
  Color baseColor_;
  Ref<Graphic> shownTarget_;
};

}  // namespace quill
