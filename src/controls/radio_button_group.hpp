#pragma once

#include "controls/events.hpp"
#include "platform/engine/component.hpp"

namespace quill::controls {

class RadioButton;

// Keeps at most one of its radio buttons on.
class RadioButtonGroup : public Component {
 public:
  ObjectEvent optionSelectedEvent;

  // Reports r's object as the selection, then turns off every other button of this group in the
  // loaded scenes (hidden ones too), without their click events.
  void Apply(RadioButton* r);
};

}  // namespace quill::controls
