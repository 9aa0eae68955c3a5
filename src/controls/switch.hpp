#pragma once

#include "controls/toggle_control.hpp"

namespace quill::controls {

// An on/off switch ("switch_on", "switch_off").
class Switch : public ToggleControl {
 public:
  Switch() : ToggleControl("switch_on", "switch_off") {}
};

}  // namespace quill::controls
