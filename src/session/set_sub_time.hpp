#pragma once

#include "platform/engine/component.hpp"

namespace quill {

// Writes the time a wrong tap costs ("-30") into the text field on its object, inside the
// miss effect.
class SetSubTime : public Component {
 protected:
  void Awake() override;
};

}  // namespace quill
