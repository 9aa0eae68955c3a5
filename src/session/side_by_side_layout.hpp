#pragma once

#include "platform/engine/math_types.hpp"

namespace quill {

// Where the play screen puts its two pictures on a screen wider than tall: side by side, the
// first on the left, at the largest size that fits beside the bars. The bars either stay above
// and below the pictures (growing into the height the pictures leave) or stand on their sides
// left and right of them, whichever leaves the larger pictures; the banner stays at the bottom
// across the screen.
struct SideBySideLayout {
  enum class Bars { AboveAndBelow, AtTheSides };

  struct Input {
    // Screen size in pixels.
    float screenWidth = 0, screenHeight = 0;
    // Screen pixels per canvas unit.
    float k = 1;
    // One picture controller's rectangle, in canvas units.
    float controllerWidth = 0, controllerHeight = 0;
    // The bars' least heights above and below the pictures, and the banner's, in canvas units.
    float topPanelHeight = 0, bottomPanelHeight = 0, bannerHeight = 0;
    // A bar stood on its side: its width and the least height its controls need, canvas
    // units. A width of 0 keeps the bars above and below.
    float sideWidth = 0, sideMinHeight = 0;
  };

  // Where a bar goes: its centre from the dialog's centre and its size, canvas units.
  struct Box {
    Vector2 centre{};
    Vector2 size{};
  };

  Bars bars = Bars::AboveAndBelow;
  // Pixels per controller unit.
  float s = 0;
  // One picture area in pixels.
  Vector2 rectCam{};
  // The controllers' local scale.
  float c = 0;
  // The controllers' local positions (canvas units from the dialog's centre).
  Vector2 controller{}, controller2{};
  Box topPanel, bottomPanel;
  // The banner's height in pixels.
  float bannerSize = 0;
  // Camera viewports as fractions of the screen, over the controllers' areas.
  Rect viewport{}, viewport2{};

  static SideBySideLayout Compute(const Input& in);
};

}  // namespace quill
