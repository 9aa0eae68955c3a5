#pragma once

namespace quill {

// The fixed rules of play that the camera controllers read.
struct HogRules {
  // Zooming exists: two pointer slots, pinch and wheel zoom; multi-touch follows it.
  static constexpr bool UseZoom = true;
  // Drags pan or zoom the camera.
  static constexpr bool CanDragCamera = true;
  // The smallest camera size as a fraction of the largest: at most a 2x zoom.
  static constexpr float InverseMaxZoom = 0.5f;

  // Called before each level scene is loaded; the rules are fixed, so it changes nothing.
  static void Initialize() {}
};

}  // namespace quill
