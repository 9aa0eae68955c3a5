#pragma once

#include <functional>

#include "platform/engine/single_instance.hpp"

namespace quill {

// What the level hub, the dialogs and the effects ask of the play controller of the running
// level (the differences screen, GameDialog's one concrete form), so none of them needs the
// play floor above it. The controller claims the slot when it wakes and gives it up when it is
// destroyed, so the hub finds it when the hub starts. The calls with bodies answer as a level
// with nothing to show would, for stand-ins that play no pictures.
class PlayController : public SingleInstance<PlayController> {
 public:
  // How long "Show me" shows the differences of a lost level before it restarts.
  static constexpr float RevealSeconds = 3.0f;

  virtual ~PlayController() = default;
  // The remaining time becomes seconds (not the old time plus them).
  virtual void AddTime(float seconds) = 0;
  // Play resumes after time-up and the pictures listen to taps again.
  virtual void ContinueGame() = 0;
  // Seconds played in this level while the countdown ran; the result and time-up dialogs and
  // analytics report it.
  virtual float GameTime() const = 0;

  // The start dialog's steps: the screen shows behind it, the countdown is set, play starts.
  virtual void Show() {}
  virtual void PrePlay() {}
  virtual void Play() {}
  // Differences of the level, and those not found yet.
  virtual int TotalItemCount() const { return 0; }
  virtual int RemainingCount() const { return 0; }
  // Rings every difference still to find for seconds, then calls done.
  virtual void RevealRemaining(float seconds, std::function<void()> done) {
    (void)seconds;
    if (done) done();
  }
  // The invite button follows the profile's invite count.
  virtual void UpdateInvite() {}
  // The running level's win is in the profile already (kept the moment it was won), so the
  // result must not count it again.
  virtual bool WinKept() const { return false; }
};

}  // namespace quill
