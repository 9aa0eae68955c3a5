#pragma once

#include "platform/engine/single_instance.hpp"

namespace quill {

// What the level hub asks of the time-up dialog (LooseDialog): to close at once, without its
// closing animation, when bought extra time lets the level go on. The dialog claims the slot
// while it exists.
class LooseDialogHandle : public SingleInstance<LooseDialogHandle> {
 public:
  virtual ~LooseDialogHandle() = default;
  virtual void CloseNow() = 0;
};

}  // namespace quill
