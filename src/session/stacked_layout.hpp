#pragma once

#include "platform/engine/math_types.hpp"

namespace quill {

// Where the play screen puts its two pictures, one above the other between the top panel, the
// bottom panel and the advertisement banner: the largest scale at which two picture areas fit
// the room left, meeting half the banner's height above the screen's middle, the panels against
// their outer edges, and the camera viewports over the same areas.
struct StackedLayout {
  struct Input {
    // Screen size in pixels.
    float screenWidth = 0, screenHeight = 0;
    // Width of the screen dialog's own rectangle, in canvas units.
    float dialogWidth = 0;
    // One picture controller's rectangle, in canvas units.
    float controllerWidth = 0, controllerHeight = 0;
    // Heights of the panels' and the banner's rectangles, in canvas units.
    float topPanelHeight = 0, bottomPanelHeight = 0, bannerHeight = 0;
  };

  // Screen pixels per canvas unit.
  float k = 1;
  // Banner, top and bottom panel heights in pixels.
  float bannerSize = 0, top = 0, bottom = 0;
  // Pixels per controller unit at which the two areas fit.
  float s = 0;
  // One picture area in pixels.
  Vector2 rectCam{};
  // The controllers' local scale, and half a picture area's height, in canvas units.
  float c = 0, m = 0;
  // Local y of the controllers and of the panels (canvas units from the dialog's centre).
  float controllerY = 0, controller2Y = 0, topPanelY = 0, bottomPanelY = 0;
  // Camera viewports as fractions of the screen (x and y of the lower-left corner).
  Rect viewport{}, viewport2{};

  static StackedLayout Compute(const Input& in);
};

}  // namespace quill
