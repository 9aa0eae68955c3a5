#pragma once

#include "controls/animated_control.hpp"
#include "controls/events.hpp"
#include "platform/engine/ui/pointer_handlers.hpp"

namespace quill::controls {

// A two-state control: a release after a press on it flips the value, plays the state's clip
// and reports the new value. Setting the value from code plays the clip and reports nothing, so
// a screen can show a stored setting without echoing it back.
class ToggleControl : public AnimatedControl, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool value = false;
  BoolEvent valueChangedEvent;
  // The clip of the current value has been started.
  bool isAnimated = false;

  bool Value() const { return value; }
  void SetValue(bool v);

  // Registers the press, so that the release comes here wherever it happens.
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 protected:
  ToggleControl(const char* onClip, const char* offClip) : onClip_(onClip), offClip_(offClip) {}
  void Awake() override;
  void Start() override;
  void Animate();

 private:
  const char* onClip_;
  const char* offClip_;
};

}  // namespace quill::controls
