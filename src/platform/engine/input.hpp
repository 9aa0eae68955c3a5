#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math_types.hpp"

namespace quill {

// One thing that happened at the device since the previous frame. Positions are screen pixels
// with the origin at the lower left.
struct InputEvent {
  enum class Kind {
    PointerDown,
    PointerMove,
    PointerUp,
    Wheel,
    BackKey,
    Pause,   // the app went to the background
    Resume,  // the app came back
    Resize,
    Quit,
  };
  Kind kind;
  int pointerId = 0;  // 0 is the mouse's left button; touches have their own ids
  Vector2 position{};
  float wheel = 0;  // scroll axis: 0.1 per notch, positive away from the player
  int width = 0, height = 0;
};

// A pointer that is down now.
struct PointerState {
  int id;
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;  // movement since the previous frame
  bool pressedThisFrame;
};

// The input state of the current frame, filled by the frame loop from the backend's events.
class Input {
 public:
  static const std::vector<InputEvent>& FrameEvents() { return events_; }
  static const std::vector<PointerState>& Pointers() { return pointers_; }
  static const PointerState* GetPointer(int id);
  static Vector2 mousePosition() { return mousePosition_; }
  static float mouseScrollDelta() { return wheel_; }
  static bool BackKeyDown() { return back_; }
  // Taken by the one handler that acted on it, so nothing later in the frame acts on the same
  // press.
  static void UseBackKey() { back_ = false; }
  static bool multiTouchEnabled() { return multiTouch_; }
  static void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

  // Frame loop side: replaces this frame's events and updates the state from them.
  static void BeginFrame(std::vector<InputEvent> events);
  static void Reset();

 private:
  static inline std::vector<InputEvent> events_;
  static inline std::vector<PointerState> pointers_;
  static inline Vector2 mousePosition_{};
  static inline float wheel_ = 0;
  static inline bool back_ = false;
  static inline bool multiTouch_ = true;
};

}  // namespace quill
