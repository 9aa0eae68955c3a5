#pragma once

#include <cstdint>

namespace quill {

// Frame clock of the engine, written by the frame loop and read by game code. Game code times
// everything with these values (or with timed sequences), never with a wall clock.
class Time {
 public:
  // Scaled seconds the current frame took.
  static float deltaTime() { return deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  // Scaled game seconds since start, at the beginning of this frame.
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  // Real seconds since the engine started (keeps running while game time is scaled).
  static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
  static int64_t frameCount() { return frameCount_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

 private:
  friend class Engine;
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline double realtime_ = 0;
  static inline int64_t frameCount_ = 0;
  static inline float timeScale_ = 1;
};

}  // namespace quill
