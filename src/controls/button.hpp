#pragma once

#include <string>

#include "controls/animated_control.hpp"
#include "controls/events.hpp"
#include "platform/engine/ui/pointer_handlers.hpp"

namespace quill::controls {

// A plain button of the kit: animDown on press, animUp on release, a click (press and release
// on it without a drag) reports clickedEvent.
class Button : public AnimatedControl,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
 public:
  std::string animDown = "button_down";
  std::string animUp = "button_up";
  TriggerEvent clickedEvent;
  // The pointer is over the button.
  bool entered = false;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace quill::controls
