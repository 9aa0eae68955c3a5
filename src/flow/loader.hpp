#pragma once

#include <functional>

#include "platform/engine/component.hpp"

namespace quill {

// The start-up scene's driver. When the start-up objects are created it sets the frame rate,
// measures the screen, goes full screen on a phone and seeds the random generator; once all of
// them exist it loads the profile, starts analytics, ads and purchasing, catches the timers up,
// handles a new profile's first start, reports the game start and has GameAPI load the first
// level. Sits on the kept start-up object right after the configuration holder, so its start
// comes before the other managers' (the timers' first session then reaches every service).
class Loader : public Component {
 public:
  // A run given a seed of its own keeps it; otherwise the seconds of the local time seed the
  // generator, so only 60 different sequences can start a run.
  static inline bool SeedFromClock = true;

  // Called when the configuration leaves no level to play, so the scene can say so.
  std::function<void()> NoLevelHandler;

 protected:
  void Awake() override;
  void Start() override;
  // The timers' manager saves with time on pause and quit, after closing its session; without
  // it the run still must not lose the profile.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void LoadGame();
  static void FirstStart();
};

}  // namespace quill
