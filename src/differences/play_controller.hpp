#pragma once

#include "platform/engine/single_instance.hpp"

namespace quill {

// What the level hub asks of the play controller of the running level (the differences
// screen, GameDialog's one concrete form). The controller claims the slot when it wakes and
// gives it up when it is destroyed, so the hub finds it when the hub starts.
class PlayController : public SingleInstance<PlayController> {
 public:
  virtual ~PlayController() = default;
  // The remaining time becomes seconds (not the old time plus them).
  virtual void AddTime(float seconds) = 0;
  // Play resumes after time-up and the pictures listen to taps again.
  virtual void ContinueGame() = 0;
  // Seconds played in this level while the countdown ran; the result and time-up dialogs and
  // analytics report it.
  virtual float GameTime() const = 0;
};

}  // namespace quill
