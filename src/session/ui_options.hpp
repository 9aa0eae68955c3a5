#pragma once

namespace quill {

// Fixed timings of the play screen.
struct UIOptions {
  // Seconds between the last find and the result: the found marks burst and the camera eases
  // back to the whole picture meanwhile.
  static constexpr float HogWaitTimeTillEnd = 2.0f;
};

}  // namespace quill
