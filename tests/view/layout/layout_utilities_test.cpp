/*
 * Checks the view helpers that fit the interface to the screen: scaling and shifting by screen
 * kind, shrinking text, sizing the background, converting to canvas units, hiding groups outside
 * the view and catching pointers. Most tests build a CanvasRig, hang components on an element that
 * is still inactive, fill in their settings, activate it and read the resulting transform, font
 * size or active state. The screen size and the aspect in Globals are shared by the whole process,
 * so the order in which the helper objects are built and destroyed matters. Expected text widths
 * rest on the made-up font metrics, not on a real font.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/config/globals.hpp"
#include "platform/engine/anim/animation.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/render/texture.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/font_metrics.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/utf8.hpp"
#include "support/app_fixture.hpp"
#include "view/layout/empty_graphics.hpp"
#include "view/layout/gui_utils.hpp"
#include "view/layout/text_autoscale.hpp"
#include "view/layout/ui_back_image.hpp"
#include "view/layout/ui_layout.hpp"
#include "view/layout/ui_optimization_component.hpp"
#include "view/layout/ui_optimization_record.hpp"

namespace quill {
namespace {

// Every character half as wide as the pixel size, so widths are easy to work out.
class HalfEmFonts : public FontMetrics {
 public:
  Face FaceFor(char32_t, bool bold) const override { return bold ? Bold : Regular; }
  float Width(Face, int pixelSize, std::string_view utf8) override {
    // Decoded characters are counted, not bytes, so a Cyrillic letter of two bytes is as wide as a
    // Latin one.
    return 0.5f * pixelSize * static_cast<float>(DecodeUtf8(utf8).size());
  }
  float LineSkip(Face, int pixelSize) override { return 1.2f * pixelSize; }
  float Ascent(Face, int pixelSize) override { return 0.8f * pixelSize; }
};

// The screen's aspect as start-up measures it, put back afterwards.
struct ScreenAspect {
  explicit ScreenAspect(float aspect)
      : savedAspect(Globals::ScreenAspect), savedWide(Globals::WideScreen) {
    Globals::ScreenAspect = aspect;
    // The comparison includes equality, so a screen of exactly the limiting proportion counts as
    // wide.
    Globals::WideScreen = aspect >= Globals::WideAspectRatio;
  }
  ~ScreenAspect() {
    Globals::ScreenAspect = savedAspect;
    Globals::WideScreen = savedWide;
  }
  float savedAspect;
  bool savedWide;
};

// A fresh scene with a canvas on a 1080 x 1920 screen. Tests that loop over cases build one per
// case, so no element or component carries over. The constructor sets the screen size, so a test
// that wants another size must set it after building the rig.
struct CanvasRig {
  CanvasRig() {
    Device::SetScreenSize(1080, 1920);
    canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
  }
  // An inactive element under the canvas, so its settings are in before it wakes.
  RectTransform* Element(Vector2 size) {
    // The starting x of 10 is the base for the offset checks: with an offset of 15 the element
    // ends at 25.
    RectTransform* rt = RectTransform::Create("Element", canvas, {0.5f, 0.5f}, size, {10, 20});
    rt->gameObject().SetActive(false);
    return rt;
  }
  // As a member it is built before the constructor's body runs, so the app is already there when
  // the canvas is created.
  test::AppFixture app;
  SceneObject* canvas = nullptr;
};

// The cases lie close on both sides of the limit: 1.7777778 is wide and 1.7777 is not. A wide
// screen enlarges the element and leaves its height and place alone; a normal one keeps the scale
// at 1 but applies SizeY and the offset.
TEST(UILayoutTest, ExactlySixteenByNineIsWide) {
  struct Case {
    float aspect;
    bool wide;
  };
  for (const Case c :
       {Case{1.7777778f, true}, Case{1.7777f, false}, Case{1.78f, true}, Case{0.5625f, false}}) {
    // Declared before the rig and so destroyed after it: the old aspect returns only when the
    // scene is gone.
    ScreenAspect screen(c.aspect);
    EXPECT_EQ(Globals::WideScreen, c.wide) << c.aspect;
    CanvasRig rig;
    RectTransform* rt = rig.Element({300, 100});
    auto* layout = rt->gameObject().AddComponent<UILayout>();
    layout->Scale = true;
    layout->SizeY = 80;
    layout->NormalScreenOffsetX = 15;
    rt->gameObject().SetActive(true);
    const float s = c.wide ? 1.365f : 1;
    EXPECT_EQ(rt->gameObject().localScale(), (Vector3{s, s, 1})) << c.aspect;
    EXPECT_EQ(rt->sizeDelta.y, c.wide ? 100 : 80) << c.aspect;
    EXPECT_EQ(rt->anchoredPosition.x, c.wide ? 10 : 25) << c.aspect;
  }
}

// Both custom scales are set in both cases, so each case also shows that the value for the other
// screen kind is left unused.
TEST(UILayoutTest, CustomScalesAndTheStretchFollowTheScreenKind) {
  struct Case {
    float aspect;
    float scale;
    float width;
  };
  // The main camera shows 100 units high; the stretch takes its width, less the wide scale.
  for (const Case c :
       {Case{1.7777778f, 1.5f, 2 * 50 * 1.7777778f / 1.365f}, Case{1.5f, 0.8f, 2 * 50 * 1.5f}}) {
    ScreenAspect screen(c.aspect);
    CanvasRig rig;
    auto* camera = SceneObject::Create("Main")->AddComponent<Camera>();
    camera->orthographicSize = 50;
    RectTransform* rt = rig.Element({300, 100});
    auto* layout = rt->gameObject().AddComponent<UILayout>();
    layout->Scale = true;
    layout->CustomWideScreenScale = true;
    layout->CustomWideScreenScaleValue = 1.5f;
    layout->CustomNormalScreenScale = true;
    layout->CustomNormalScreenScaleValue = 0.8f;
    layout->RightLeftAlign = true;
    rt->gameObject().SetActive(true);
    EXPECT_EQ(rt->gameObject().localScale(), (Vector3{c.scale, c.scale, 1})) << c.aspect;
    // On the wide screen the view is 177.78 units across, and dividing by 1.365 gives about
    // 130.24. The divisor stays 1.365 although the element itself is scaled by the custom 1.5. On
    // the normal screen the width is the full 150, not divided by 0.8.
    EXPECT_NEAR(rt->rect().width, c.width, 1e-3f) << c.aspect;
    EXPECT_EQ(rt->sizeDelta.y, 100);
  }
}

// On a normal screen the layout looks for a clip whose name lacks the _ws ending. The first case
// has one, "panel", and it becomes the player's clip although it was added second. In the second
// case both names end in _ws, so an error is logged and the player's clip is the first one added.
TEST(UILayoutTest, ANormalScreenClipTakesOverFromTheOtherSettings) {
  ScreenAspect screen(1.5f);
  struct Case {
    const char* clips[2];
    const char* defaultClip;  // "" when none is chosen
    bool errorLogged;
  };
  const Case cases[] = {{{"panel_ws", "panel"}, "panel", false},
                        {{"panel_ws", "open_ws"}, "panel_ws", true}};
  for (const Case& c : cases) {
    CanvasRig rig;
    // The capture has to exist before the element is activated, because that is when the layout
    // searches the clips and logs.
    LogCapture capture;
    RectTransform* rt = rig.Element({300, 100});
    auto* label = rt->gameObject().AddComponent<Text>();
    label->fontSize = 30;
    auto* player = rt->gameObject().AddComponent<Animation>();
    for (const char* name : c.clips)
      player->AddClip(std::make_shared<AnimationClip>(name, 1.0f), name);
    auto* layout = rt->gameObject().AddComponent<UILayout>();
    layout->Animation = true;
    layout->SizeY = 80;
    layout->FontSize = 20;
    layout->NormalScreenOffsetX = 15;
    rt->gameObject().SetActive(true);
    EXPECT_EQ(player->clip()->name, c.defaultClip);
    EXPECT_EQ(capture.Contains(LogLevel::Error, "Not found <ws> animation"), c.errorLogged);
    // A clip found ends the adjusting; none found lets the rest go on.
    EXPECT_EQ(rt->sizeDelta.y, c.errorLogged ? 80 : 100);
    EXPECT_EQ(label->fontSize, c.errorLogged ? 20 : 30);
    EXPECT_EQ(rt->anchoredPosition.x, c.errorLogged ? 25 : 10);
  }
}

// The new size is the default times the label's width over the text's width. Twenty characters at
// 40 are 400 units wide, so 40 * 200 / 400 gives 20; sixteen are 320 wide and give 25. A hundred
// would need a size of 4, which is raised to the minimum of 12.
TEST(TextAutoscaleTest, AWideTextShrinksInProportionDownToTheMinimum) {
  struct Case {
    std::string text;
    float fontSize;
  };
  // A 200-unit label at 40: ten characters fill it exactly.
  const Case cases[] = {{"fits", 40},
                        {"ten chars!", 40},
                        {std::string(20, 'x'), 20},
                        {std::string(16, 'x'), 25},
                        {std::string(100, 'x'), 12}};
  // Outlives every rig in the loop, so the half-em widths behind the expected sizes hold for all
  // cases.
  HalfEmFonts fonts;
  for (const Case& c : cases) {
    CanvasRig rig;
    RectTransform* rt = rig.Element({200, 60});
    auto* text = rt->gameObject().AddComponent<Text>();
    text->fontSize = 40;
    text->wrap = false;
    auto* autoscale = rt->gameObject().AddComponent<TextAutoscale>();
    rt->gameObject().SetActive(true);
    autoscale->SetText(c.text);
    EXPECT_EQ(autoscale->text(), c.text);
    EXPECT_NEAR(text->fontSize, c.fontSize, 1e-3f) << c.text;
    // Each new text starts again from the default size.
    autoscale->SetText("ok");
    EXPECT_EQ(text->fontSize, 40);
  }
}

TEST(TextAutoscaleTest, ATextWrittenStraightIntoTheLabelIsFittedBeforeItIsDrawn) {
  HalfEmFonts fonts;
  CanvasRig rig;
  RectTransform* rt = rig.Element({200, 60});
  auto* text = rt->gameObject().AddComponent<Text>();
  text->fontSize = 40;
  text->wrap = false;
  rt->gameObject().AddComponent<TextAutoscale>();
  rt->gameObject().SetActive(true);
  text->text = std::string(20, 'x');
  // SetText() is not called here, so the fitting has to happen while the frame runs.
  rig.app.Frames(1);
  EXPECT_NEAR(text->fontSize, 20, 1e-3f);
  // A layout that narrows the label (a bar stood on its side) has the same text fitted again.
  rt->sizeDelta = {160, 60};
  // The text is unchanged and only the width differs: 400 units at size 40 must now fit into 160,
  // and 40 * 160 / 400 gives 16.
  rig.app.Frames(1);
  EXPECT_NEAR(text->fontSize, 16, 1e-3f);
}

// At full height the picture is 1000 high and 500 wide. A 1080 x 1920 screen shows 562.5 units
// across, so both sides grow by 562.5 / 500 = 1.125, to 562.5 x 1125. A 400 x 1000 screen shows
// only 400 across; the picture is not shrunk and reaches past the sides.
TEST(UIBackImageTest, TheBackgroundFillsTheHeightAndGrowsToFillAWiderScreen) {
  struct Case {
    int screenW, screenH;
    float width, height;
  };
  // A 400 x 800 picture (proportion 0.5) under a camera 1000 units high.
  const Case cases[] = {{500, 1000, 500, 1000},      // exactly the picture's proportions: factor 1
                        {1080, 1920, 562.5f, 1125},  // wider: grows to the width
                        {400, 1000, 500, 1000}};     // narrower: the height decides
  for (const Case& c : cases) {
    CanvasRig rig;
    // Must follow the rig, whose constructor has just set 1080 x 1920.
    Device::SetScreenSize(c.screenW, c.screenH);
    auto* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 500;
    RectTransform* rt = rig.Element({10, 10});
    auto* image = rt->gameObject().AddComponent<Image>();
    auto* back = rt->gameObject().AddComponent<UIBackImage>();
    back->Picture = image;
    back->Camera = camera;
    rt->gameObject().SetActive(true);
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, 400, 800};
    back->Setup(sprite);
    EXPECT_NEAR(rt->sizeDelta.x, c.width, 1e-2f) << c.screenW << "x" << c.screenH;
    EXPECT_NEAR(rt->sizeDelta.y, c.height, 1e-2f) << c.screenW << "x" << c.screenH;
    EXPECT_EQ(image->color, Globals::BackColor);
    EXPECT_TRUE(rt->gameObject().activeSelf());
    back->Setup(nullptr);
    EXPECT_FALSE(rt->gameObject().activeSelf()) << "no picture, no background";
  }
}

TEST(GUIUtilsTest, ConvertsToCanvasUnitsAboutTheCanvasCentre) {
  CanvasRig rig;
  auto* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
  // Half the view's height, so 1920 world units cover 1920 pixels, one unit to a pixel.
  camera->orthographicSize = 960;
  // A canvas half the screen's pixels across.
  auto* canvasRect = SceneObject::Create("CanvasRect")->AddComponent<RectTransform>();
  canvasRect->sizeDelta = {540, 960};
  struct Case {
    Vector2 screen, canvas;
  };
  // The last case is off centre on both axes: (270, 1440) is 270 pixels left of and 480 above the
  // centre, which halves to (-135, 240).
  for (const Case c : {Case{{540, 960}, {0, 0}}, Case{{0, 0}, {-270, -480}},
                       Case{{1080, 1920}, {270, 480}}, Case{{270, 1440}, {-135, 240}}}) {
    const Vector2 got = GUIUtils::ScreenToCanvas(*camera, *canvasRect, c.screen);
    EXPECT_NEAR(got.x, c.canvas.x, 1e-2f);
    EXPECT_NEAR(got.y, c.canvas.y, 1e-2f);
    // The same point sent through the world must land on the same canvas position, so the two
    // conversions have to agree.
    const Vector3 world = camera->ScreenToWorldPoint({c.screen.x, c.screen.y, 0});
    const Vector2 viaWorld = GUIUtils::WorldToCanvas(*camera, *canvasRect, world);
    EXPECT_NEAR(viaWorld.x, c.canvas.x, 1e-2f);
    EXPECT_NEAR(viaWorld.y, c.canvas.y, 1e-2f);
  }
  HalfEmFonts fonts;
  EXPECT_EQ(GUIUtils::GetLengthOfMessage("Hint", fonts, 20), 40);
  EXPECT_EQ(GUIUtils::GetLengthOfMessage("Подсказка", fonts, 10), 45) << "characters, not bytes";
  EXPECT_EQ(GUIUtils::GetLengthOfMessage("", fonts, 10), 0);
}

TEST(UIOptimizationTest, GroupsShowExactlyWhenTheyOverlapTheVisibleStretch) {
  CanvasRig rig;
  auto* record = SceneObject::Create("Page")->AddComponent<UIOptimizationRecord>();
  // The vertical range lies far from the 0 to 10 passed below, yet groups are still expected to
  // show: only x decides. Touching at an end counts as overlap, so 0..100 and 300..400 are visible
  // while 0..99 and 301..400 are not.
  record->Min = {100, -5000};
  record->Max = {300, -4000};
  struct Case {
    float min, max;
    bool visible;
  };
  for (const Case c : {Case{0, 99, false}, Case{0, 100, true}, Case{300, 400, true},
                       Case{301, 400, false}, Case{150, 160, true}, Case{0, 1000, true}}) {
    // One record serves all cases, so it is also switched back on after having been hidden.
    record->SetVisible({c.min, 0}, {c.max, 10});
    EXPECT_EQ(record->gameObject().activeSelf(), c.visible) << c.min << ".." << c.max;
  }
}

TEST(UIOptimizationTest, PopulateSortsThePanelsChildrenIntoTheirGroups) {
  CanvasRig rig;
  RectTransform* panel =
      RectTransform::Create("Panel", rig.canvas, {0, 0.5f}, {2000, 400}, {1000, 0});
  auto* culler = panel->gameObject().AddComponent<UIOptimizationComponent>();
  culler->RT = panel;
  for (int i = 0; i < 2; ++i) {
    RectTransform* page = RectTransform::Create("Page" + std::to_string(i), &panel->gameObject());
    page->anchorMin = page->anchorMax = {0, 0.5f};
    page->sizeDelta = {1000, 400};
    // The pages sit side by side, centred at 500 and 1500, and cover 0..1000 and 1000..2000 of the
    // panel. Left at 300 therefore belongs to the first and Right at 1700 to the second.
    page->anchoredPosition = {500.0f + 1000 * i, 0};
    culler->Records.push_back(page->gameObject().AddComponent<UIOptimizationRecord>());
  }
  RectTransform* left =
      RectTransform::Create("Left", &panel->gameObject(), {0, 0.5f}, {80, 80}, {300, 0});
  RectTransform* right =
      RectTransform::Create("Right", &panel->gameObject(), {0, 0.5f}, {80, 80}, {1700, 0});
  // Set up before Populate(), whose log must mention the child by name.
  LogCapture capture;
  culler->Populate();
  EXPECT_EQ(left->gameObject().parent(), &culler->Records[0]->gameObject());
  EXPECT_EQ(right->gameObject().parent(), &culler->Records[1]->gameObject());
  EXPECT_TRUE(capture.ContainsSubstring("Left"));
  culler->FixMinMax();
  // The visible stretch ends at 900, short of the second page, which starts at 1000, and of Right,
  // whose edge is at 1660. FixMinMax() is called after the children have moved into their groups
  // and before anything is scrolled.
  culler->Scroll({0, 0}, {900, 0});
  EXPECT_TRUE(culler->Records[0]->gameObject().activeSelf());
  EXPECT_FALSE(culler->Records[1]->gameObject().activeSelf());
}

TEST(EmptyGraphicsTest, CatchesPointersOverItsRectangleWithoutDrawing) {
  CanvasRig rig;
  RectTransform* rt = RectTransform::Create("Catcher", rig.canvas, {0.5f, 0.5f}, {200, 100});
  auto* catcher = rt->gameObject().AddComponent<EmptyGraphics>();
  EXPECT_TRUE(catcher->Raycast({540, 960}));
  // The 200 x 100 rectangle about the screen's centre covers 440..640 by 910..1010. This point is
  // one pixel inside its corner, and the next is 60 pixels past its right edge.
  EXPECT_TRUE(catcher->Raycast({441, 911}));
  EXPECT_FALSE(catcher->Raycast({700, 960}));
}

}  // namespace
}  // namespace quill
