#pragma once

#include "platform/engine/date_time.hpp"
#include "platform/engine/math_types.hpp"

namespace quill {

// Process-wide values several parts share. Fixed for the run, except the two screen values
// that start-up measures once.
struct Globals {
  static inline float ScreenAspect = 540.0f / 960.0f;
  static inline bool WideScreen = false;
  static constexpr float WideAspectRatio = 16.0f / 9.0f;
  static constexpr Color BackColor{0.25f, 0.25f, 0.25f, 1.0f};
  // Start of the game's own epoch; every stored timestamp counts seconds from here.
  static DateTime InitialTime() { return DateTime::FromCivil(2017, 1, 1); }
  // Seconds from InitialTime to the device's local now, computed in double and stored as float,
  // so timestamps have a resolution of 16 to 32 seconds in this decade.
  static float GetGlobalTime();
  // Measures ScreenAspect from the device's screen and sets WideScreen.
  static void MeasureScreen();

  static constexpr float MissBlockTimer = 3;
  static constexpr float MissBlockBan = 5;
  // The idle reminder on the hint button: seconds since the last find, and since the last
  // action (also the least time between two reminders).
  static constexpr float ShakeHintTimeLastPick = 10;
  static constexpr float ShakeHintTimeLastAction = 5;
  static constexpr int HintsPerRewardedVideo = 3;
  // How long the shop's free hint takes to come back once claimed; no stored timer is longer.
  static constexpr int FreeHintSeconds = 86400;
  static constexpr const char* Guest = "guest";
};

}  // namespace quill
