#pragma once

#include "controls/toggle_control.hpp"

namespace quill::controls {

// A check box ("checkbox_on", "checkbox_off"), working exactly as the switch.
class Checkbox : public ToggleControl {
 public:
  Checkbox() : ToggleControl("checkbox_on", "checkbox_off") {}
};

}  // namespace quill::controls
