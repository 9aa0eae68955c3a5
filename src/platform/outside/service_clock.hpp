#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/scene_object.hpp"

namespace quill {

// The timers of a local service, run from the frame loop so that its answers arrive on the main
// thread as a real service's callbacks would. A kept object (created on first use, surviving
// scene loads) ticks them every frame; the service can hang its own per-frame work on it too.
class ServiceClock {
 public:
  // objectName names the kept object; onFrame runs every frame after the due timers, with the
  // unscaled frame time.
  explicit ServiceClock(std::string objectName, std::function<void(float)> onFrame = {});
  ~ServiceClock();
  ServiceClock(const ServiceClock&) = delete;
  ServiceClock& operator=(const ServiceClock&) = delete;

  // Runs run once, seconds of unscaled time from now (0: on the next frame).
  void After(float seconds, std::function<void()> run);
  // The kept object, made if needed; nullptr without a running engine.
  SceneObject* Object();

  // Called by the kept object: the frame's due timers, then onFrame.
  void Tick(float unscaledDeltaTime);
  // Called by the kept object when it goes (its engine stops): pending timers are dropped.
  void Gone();

 private:
  struct Timer {
    double at;
    std::function<void()> run;
  };

  std::string objectName_;
  std::function<void(float)> onFrame_;
  std::vector<Timer> timers_;
  Ref<SceneObject> object_;
};

}  // namespace quill
