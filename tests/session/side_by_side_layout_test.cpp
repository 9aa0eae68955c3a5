#include "session/side_by_side_layout.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quill {
namespace {

SideBySideLayout::Input Screen(float w, float h) {
  SideBySideLayout::Input in;
  in.screenWidth = w;
  in.screenHeight = h;
  in.k = h / 1440;
  in.controllerWidth = 640;
  in.controllerHeight = 400;
  in.topPanelHeight = 205;
  in.bottomPanelHeight = 205;
  in.bannerHeight = 160;
  in.sideWidth = 340;
  in.sideMinHeight = 1000;
  return in;
}

// The bars go where they leave the larger pictures; the pictures then take all they can.
TEST(SideBySideLayoutTest, ThePicturesTakeTheLargestSizeBesideTheBars) {
  const struct {
    float w, h;
    SideBySideLayout::Bars bars;
    float pictureWidth;
  } cases[] = {
      // The whole width, the bars growing into the height left.
      {1920, 1080, SideBySideLayout::Bars::AboveAndBelow, 960},
      {1280, 800, SideBySideLayout::Bars::AboveAndBelow, 640},
      // The height left by bars above and below: 1080 - 0.75 x 570 = 652.5 high.
      {2560, 1080, SideBySideLayout::Bars::AboveAndBelow, 652.5f * 1.6f},
      {2400, 1080, SideBySideLayout::Bars::AboveAndBelow, 652.5f * 1.6f},
      // Beside two bars of 340 x 0.75 = 255 pixels.
      {3440, 1080, SideBySideLayout::Bars::AtTheSides, (3440 - 510) / 2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const SideBySideLayout l = SideBySideLayout::Compute(Screen(c.w, c.h));
    EXPECT_EQ(l.bars, c.bars);
    EXPECT_NEAR(l.rectCam.x, c.pictureWidth, 0.01f);
    EXPECT_NEAR(l.rectCam.x / l.rectCam.y, 1.6f, 1e-4);
    // The views meet at the middle, over the controllers, the same height.
    EXPECT_FLOAT_EQ(l.viewport.x + l.viewport.width, 0.5f);
    EXPECT_FLOAT_EQ(l.viewport2.x, 0.5f);
    EXPECT_FLOAT_EQ(l.viewport.y, l.viewport2.y);
    EXPECT_NEAR(l.viewport.width * c.w, l.rectCam.x, 0.01f);
    const float k = c.h / 1440;
    EXPECT_NEAR(l.controller2.x - l.controller.x, l.rectCam.x / k, 0.01f);
    EXPECT_NEAR((l.controller.y * k + c.h / 2) / c.h, l.viewport.y + l.viewport.height / 2, 1e-5);
    // The bars and the banner fill the screen round the pictures without covering them.
    const float canvasH = c.h / k;
    if (c.bars == SideBySideLayout::Bars::AboveAndBelow) {
      EXPECT_NEAR(l.topPanel.centre.y + l.topPanel.size.y / 2, canvasH / 2, 0.01f);
      EXPECT_NEAR(l.topPanel.centre.y - l.topPanel.size.y / 2, l.controller.y + l.rectCam.y / k / 2,
                  0.01f);
      EXPECT_NEAR(l.bottomPanel.centre.y - l.bottomPanel.size.y / 2, -canvasH / 2 + 160, 0.01f);
      EXPECT_GE(l.topPanel.size.y, 205 - 0.01f);
    } else {
      EXPECT_NEAR(l.topPanel.centre.x + l.topPanel.size.x / 2, l.controller.x - l.rectCam.x / k / 2,
                  0.01f);
      EXPECT_NEAR(l.bottomPanel.centre.x - l.bottomPanel.size.x / 2,
                  l.controller2.x + l.rectCam.x / k / 2, 0.01f);
      EXPECT_NEAR(l.topPanel.size.y, canvasH - 160, 0.01f);
    }
  }
}

// Bars that cannot stand up beside the pictures, or have no upright form, stay above and below.
TEST(SideBySideLayoutTest, BarsTooTallForTheScreenStayAboveAndBelow) {
  SideBySideLayout::Input low = Screen(3440, 1080);
  low.sideMinHeight = 1400;
  EXPECT_EQ(SideBySideLayout::Compute(low).bars, SideBySideLayout::Bars::AboveAndBelow);
  SideBySideLayout::Input none = Screen(3440, 1080);
  none.sideWidth = 0;
  EXPECT_EQ(SideBySideLayout::Compute(none).bars, SideBySideLayout::Bars::AboveAndBelow);
}

}  // namespace
}  // namespace quill
