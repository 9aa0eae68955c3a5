#pragma once

#include "controls/animated_control.hpp"
#include "controls/events.hpp"
#include "platform/engine/ui/pointer_handlers.hpp"

namespace quill::controls {

// A round floating action button: sinks on press ("fab_down"), rises and reports a click on
// release ("fab_up").
class FAB : public AnimatedControl, public IPointerDownHandler, public IPointerUpHandler {
 public:
  TriggerEvent clickedEvent;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace quill::controls
