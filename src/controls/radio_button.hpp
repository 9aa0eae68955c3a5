#pragma once

#include "controls/animated_control.hpp"
#include "controls/events.hpp"
#include "platform/engine/ui/pointer_handlers.hpp"

namespace quill::controls {

class RadioButtonGroup;

// One option of a group ("radiobutton_on", "radiobutton_off"). A release turns it on and
// reports the click; turning on goes through the group, which turns the others off.
class RadioButton : public AnimatedControl, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Ref<RadioButtonGroup> buttonGroup;
  bool value = false;
  TriggerEvent clickedEvent;
  bool isAnimated = false;

  bool Value() const { return value; }
  void SetValue(bool v);

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  friend class RadioButtonGroup;
  void Animate();
};

}  // namespace quill::controls
