/*
 * Draws black text through the software renderer and judges wrapping, overflow and alignment from
 * the pixels, not from numbers reported by the layout. The fixture builds a camera, a canvas and
 * one box; a test sets fields on the shared Text and calls Measure, which ticks one frame and
 * reduces the picture to ink bounds and a line count. Screen y runs upwards, so a larger top value
 * is nearer the box's upper edge.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/headless/software_renderer.hpp"

namespace quill {
namespace {

// Black text on white in a 120 px wide box; ink is measured per row and column of the frame.
struct TextLayoutTest : ::testing::Test {
  void SetUp() override {
    Device::Reset();
    Device::SetScreenSize(400, 300);
    // If this fails, GoogleTest skips the test body, so nothing is measured without fonts.
    ASSERT_TRUE(renderer.Init(std::filesystem::path(QUILLMERE_ASSET_DIR) / "fonts"));
    renderer.Attach(engine);
    SceneObject::Create("Camera")->AddComponent<Camera>()->backgroundColor = Color::White();
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    box = RectTransform::Create("Box", canvas);
    box->SetAnchor({0, 0}, {120, 240}, {140, 150});  // x 80..200, y 30..270
    text = box->gameObject().AddComponent<Text>();
    text->fontSize = 20;
    text->color = Color::Black();
    text->alignment = TextAlignment::UpperLeft;
  }
  void TearDown() override { Device::Reset(); }

  struct Ink {
    // These values remain when a frame has no ink. Left 10000 and right -1 would both pass an
    // inside-the-box check, so the line count must be tested as well.
    int left = 10000, right = -1, lines = 0, top = -1;
  };
  Ink Measure() {
    engine.Tick(1.0f / 60);
    Ink ink;
    bool inLine = false;
    // Going down from the top row makes the first ink pixel the top edge. A line is counted where
    // an ink row follows a blank one, so lines with no blank row between them count as one.
    for (int y = 299; y >= 0; --y) {
      bool rowInk = false;
      for (int x = 0; x < 400; ++x) {
        if (renderer.PixelAt(x, y).r > 0.5f) continue;
        rowInk = true;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        if (ink.top < 0) ink.top = y;
      }
      if (rowInk && !inLine) ++ink.lines;
      inLine = rowInk;
    }
    return ink;
  }

  Engine engine;
  SoftwareRenderer renderer;
  RectTransform* box = nullptr;
  Text* text = nullptr;
};

struct WrapCase {
  // Used as the test name's suffix, so it must be unique and made of letters and digits.
  const char* language;
  const char* text;
};

class TextWrapTest : public TextLayoutTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrapTest, WrappedLinesStayInsideTheBoxWidth) {
  text->text = GetParam().text;
  const Ink ink = Measure();
  EXPECT_GE(ink.left, 80);
  EXPECT_LE(ink.right, 200);
  EXPECT_GE(ink.lines, 3) << "a sentence this long takes several lines in 120 px";
  EXPECT_LE(ink.top, 270);
  EXPECT_GE(ink.top, 250) << "upper alignment starts at the top of the box";
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TextWrapTest,
    ::testing::Values(WrapCase{"Latin", "Find every difference between the two pictures."},
                      WrapCase{"Cyrillic", "Найдите все отличия между двумя картинками."},
                      // No spaces: lines break between any two CJK characters.
                      WrapCase{"Cjk", "找出两幅图之间的所有不同之处。"},
                      WrapCase{"Mixed", "Level 12: 找出所有的不同 before time runs out"}),
    [](const auto& info) { return std::string(info.param.language); });

TEST_F(TextLayoutTest, WithoutWrappingOneLineRunsPastTheBox) {
  text->text = "Find every difference between the two pictures.";
  text->wrap = false;
  const Ink ink = Measure();
  EXPECT_EQ(ink.lines, 1);
  EXPECT_GT(ink.right, 200);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInTheBox) {
  text->text = "Hi";
  struct Case {
    TextAlignment alignment;
    int minLeft, maxLeft, minTop, maxTop;
  };
  // The ranges leave room for glyph shapes. For LowerRight the box ends at x 200, so a left edge
  // of 170 to 185 allows "Hi" 15 to 30 px.
  const Case cases[] = {
      {TextAlignment::UpperLeft, 80, 84, 250, 270},
      {TextAlignment::MiddleCenter, 125, 135, 155, 175},
      {TextAlignment::LowerRight, 170, 185, 40, 60},
  };
  for (const Case& c : cases) {
    text->alignment = c.alignment;
    const Ink ink = Measure();
    EXPECT_GE(ink.left, c.minLeft) << int(c.alignment);
    EXPECT_LE(ink.left, c.maxLeft) << int(c.alignment);
    EXPECT_GE(ink.top, c.minTop) << int(c.alignment);
    EXPECT_LE(ink.top, c.maxTop) << int(c.alignment);
  }
}

}  // namespace
}  // namespace quill
