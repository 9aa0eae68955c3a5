/*
 * Turns heights into pixels to find the scale, then divides by k to place controllers and panels
 * in canvas units.
 */
#include "session/stacked_layout.hpp"

#include <algorithm>

namespace quill {

StackedLayout StackedLayout::Compute(const Input& in) {
  StackedLayout l;
  const float W = in.screenWidth, H = in.screenHeight;
  l.k = in.dialogWidth > 0 ? W / in.dialogWidth : 1;
  l.bannerSize = l.k * in.bannerHeight;
  l.top = l.k * in.topPanelHeight;
  l.bottom = l.k * in.bottomPanelHeight;
  const float roomWidth = W;
  const float roomHeight = H - (l.top + l.bottom + l.bannerSize);
  const float rw = in.controllerWidth, rh = in.controllerHeight;
  // The tighter direction decides: areas of 500 by 400 in a room of 1080 by 1620 pixels allow 2.16
  // across and 1620 / 800 = 2.025 down, so s is 2.025.
  l.s = rw > 0 && rh > 0 ? std::min(roomWidth / rw, roomHeight / (2 * rh)) : 0;
  l.rectCam = {rw * l.s, rh * l.s};
  l.c = l.s / l.k;
  l.m = l.c * rh * 0.5f;
  const float lift = l.bannerSize * 0.5f / l.k;
  l.controllerY = l.m + lift;
  l.controller2Y = lift - l.m;
  l.topPanelY = l.controllerY + l.m;
  l.bottomPanelY = l.controller2Y - l.m;

  const float w = W > 0 ? l.rectCam.x / W : 0;
  const float h = H > 0 ? l.rectCam.y / H : 0;
  const float b = H > 0 ? l.bannerSize / H * 0.5f : 0;
  // The upper viewport starts at 0.5 + b and the lower one ends there, so they meet without a gap.
  l.viewport = {(1 - w) / 2, h / 2 + (1 - h) / 2 + b, w, h};
  l.viewport2 = {(1 - w) / 2, (1 - h) / 2 - h / 2 + b, w, h};
  return l;
}

}  // namespace quill
