#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/single_instance.hpp"

namespace quill {

// The run's clock for what outlives a level: a tick every second (free-hint countdown, the
// shop's timer display), the catch-up of that countdown for time spent closed or in the
// background, play sessions for analytics, and a save with time when the run may end.
class HelperManager : public Component, public SingleInstance<HelperManager> {
 public:
  // Years beyond this since the last save are a broken clock, not a long absence.
  static constexpr int MaxCatchUpSeconds = 31536000;

  // Raised once per tick. It starts with one empty handler, so raising it never finds it empty.
  static Event<>& TimerTickEvent();
  // Raised when the app comes back, before the catch-up.
  static Event<>& ResumeEvent();

  // Counts the free-hint timer down by the whole seconds since the profile's LastTime and moves
  // LastTime to now. A clock that went back, a gap of a year or more, or one that is no number
  // of seconds at all (a LastTime of NaN or infinity), changes nothing.
  void UpdateLongTimers();

  bool SessionStarted() const { return SessionStarted_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void Tick();
  void StartSession();
  void EndSession();

  float Time_ = 0;
  // Between pause and resume. Frames may still run then (a window without focus), but the
  // catch-up on resume accounts for that time.
  bool InBackground_ = false;
  bool SessionStarted_ = false;
  float StartSessionTime_ = 0;
};

}  // namespace quill
