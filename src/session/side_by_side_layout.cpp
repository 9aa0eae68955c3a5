#include "session/side_by_side_layout.hpp"

#include <algorithm>

namespace quill {
namespace {

// The pictures' scale with the bars above and below them.
float AboveAndBelowScale(const SideBySideLayout::Input& in) {
  const float room =
      in.screenHeight - in.k * (in.topPanelHeight + in.bottomPanelHeight + in.bannerHeight);
  return std::min(in.screenWidth / (2 * in.controllerWidth), room / in.controllerHeight);
}

// The same with the bars on their sides; 0 where the bars' controls do not fit upright.
float AtTheSidesScale(const SideBySideLayout::Input& in) {
  if (in.sideWidth <= 0) return 0;
  const float height = in.screenHeight - in.k * in.bannerHeight;
  if (height < in.k * in.sideMinHeight) return 0;
  const float room = in.screenWidth - 2 * in.k * in.sideWidth;
  return std::min(room / (2 * in.controllerWidth), height / in.controllerHeight);
}

}  // namespace

SideBySideLayout SideBySideLayout::Compute(const Input& in) {
  SideBySideLayout l;
  const float W = in.screenWidth, H = in.screenHeight, k = in.k > 0 ? in.k : 1;
  const float rw = in.controllerWidth, rh = in.controllerHeight;
  if (W <= 0 || H <= 0 || rw <= 0 || rh <= 0) return l;
  const float above = std::max(0.0f, AboveAndBelowScale(in));
  const float sides = std::max(0.0f, AtTheSidesScale(in));
  l.bars = sides > above ? Bars::AtTheSides : Bars::AboveAndBelow;
  l.s = std::max(above, sides);
  l.rectCam = {rw * l.s, rh * l.s};
  l.c = l.s / k;
  l.bannerSize = k * in.bannerHeight;

  // Canvas units from here on; the dialog's centre is the screen's.
  const float canvasW = W / k, canvasH = H / k;
  const float pictureW = l.rectCam.x / k, pictureH = l.rectCam.y / k;
  const float bottomEdge = -canvasH / 2 + in.bannerHeight;
  float centreY = 0;
  if (l.bars == Bars::AboveAndBelow) {
    // The bars share what the pictures leave of the height.
    const float extra = std::max(
        0.0f, canvasH - in.bannerHeight - in.topPanelHeight - in.bottomPanelHeight - pictureH);
    const float bottomH = in.bottomPanelHeight + extra / 2;
    const float topH = in.topPanelHeight + extra / 2;
    centreY = bottomEdge + bottomH + pictureH / 2;
    l.topPanel = {{0, centreY + pictureH / 2 + topH / 2}, {canvasW, topH}};
    l.bottomPanel = {{0, centreY - pictureH / 2 - bottomH / 2}, {canvasW, bottomH}};
  } else {
    // The bars share what the pictures leave of the width, the top one on the left.
    const float sideW = std::max(in.sideWidth, (canvasW - 2 * pictureW) / 2);
    const float height = canvasH - in.bannerHeight;
    centreY = bottomEdge + height / 2;
    l.topPanel = {{-canvasW / 2 + sideW / 2, centreY}, {sideW, height}};
    l.bottomPanel = {{canvasW / 2 - sideW / 2, centreY}, {sideW, height}};
  }
  l.controller = {-pictureW / 2, centreY};
  l.controller2 = {pictureW / 2, centreY};

  // Rounding must not push a view past the screen's edge, where it would be cut and differ.
  const float w = std::min(0.5f, l.rectCam.x / W), h = std::min(1.0f, l.rectCam.y / H);
  const float y = (centreY * k + H / 2) / H - h / 2;
  l.viewport = {0.5f - w, y, w, h};
  l.viewport2 = {0.5f, y, w, h};
  return l;
}

}  // namespace quill
