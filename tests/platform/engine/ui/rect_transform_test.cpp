#include <gtest/gtest.h>

#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill {
namespace {

TEST(CanvasScalerTest, ScaleFollowsTheMatchedSideInLogSteps) {
  CanvasScaler s;
  s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  s.referenceResolution = {540, 960};
  struct Case {
    int w, h;
    float match, scale;
  };
  const Case cases[] = {
      {1080, 1920, 0, 2},
      {1080, 1920, 1, 2},
      {1080, 960, 0, 2},
      {1080, 960, 1, 1},
      {1080, 480, 0.5f, 1},  // twice as wide, half as high
      {540, 1920, 0.5f, 1.41421356f},
  };
  for (const Case& c : cases) {
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.ScaleFor(c.w, c.h), c.scale, 1e-4) << c.w << "x" << c.h << " match " << c.match;
  }
  s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  s.scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(s.ScaleFor(1080, 1920), 1.5f);
}

// A 400 x 800 screen under a canvas at scale 2 (canvas 200 x 400 units).
struct RectTransformTest : ::testing::Test {
  void SetUp() override {
    Device::Reset();
    Device::SetScreenSize(400, 800);
    canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->scaleFactor = 2;
  }
  void TearDown() override { Device::Reset(); }
  Engine engine;
  SceneObject* canvas = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleOnScreen) {
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, position;
    Rect screen;
  };
  const Case cases[] = {
      // A 50 x 20 box centred on the canvas.
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 20}, {0, 0}, {150, 380, 100, 40}},
      // Pinned by its top-right corner 10 units inside the canvas's top-right corner.
      {{1, 1}, {1, 1}, {1, 1}, {50, 20}, {-10, -10}, {280, 740, 100, 40}},
      // Stretched along the bottom with 5 units either side, 30 high.
      {{0, 0}, {1, 0}, {0.5f, 0}, {-10, 30}, {0, 0}, {10, 0, 380, 60}},
      // The whole canvas less 20 units all round.
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {40, 40, 320, 720}},
  };
  for (const Case& c : cases) {
    RectTransform* rt = RectTransform::Create("Box", canvas);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->anchoredPosition = c.position;
    const Rect r = rt->screenRect();
    EXPECT_NEAR(r.x, c.screen.x, 1e-3);
    EXPECT_NEAR(r.y, c.screen.y, 1e-3);
    EXPECT_NEAR(r.width, c.screen.width, 1e-3);
    EXPECT_NEAR(r.height, c.screen.height, 1e-3);
  }
}

TEST_F(RectTransformTest, ChildrenFollowTheParentsScaleAndPosition) {
  RectTransform* parent = RectTransform::Create("Parent", canvas);
  parent->SetAnchor({0.5f, 0.5f}, {100, 100});
  // Scaled by two about its pivot (the canvas centre), moved 10 units right by localPosition.
  parent->gameObject().SetLocalScale({2, 2, 1});
  parent->gameObject().SetLocalPosition({10, 0});
  RectTransform* child = RectTransform::Create("Child", &parent->gameObject());
  child->anchorMin = child->anchorMax = {0, 0};  // the parent's lower-left corner
  child->pivot = {0, 0};
  child->sizeDelta = {10, 10};
  const Quad q = child->GetWorldCorners();
  // Parent corner in canvas units: centre (110, 200) - 2 * 50 = (10, 100); screen x2.
  EXPECT_NEAR(q[0].x, 20, 1e-3);
  EXPECT_NEAR(q[0].y, 200, 1e-3);
  EXPECT_NEAR(q[2].x, 20 + 40, 1e-3);  // 10 units x parent scale 2 x canvas scale 2
  EXPECT_NEAR(q[2].y, 200 + 40, 1e-3);
  EXPECT_TRUE(child->ContainsScreenPoint({30, 210}));
  EXPECT_FALSE(child->ContainsScreenPoint({61, 210}));
}

// A control scaled down to nothing (a dialog before it pops in, a mark that has shrunk away)
// covers no screen point at all, whichever axis collapsed.
TEST_F(RectTransformTest, ARectangleScaledToNothingContainsNoPoint) {
  RectTransform* rt = RectTransform::Create("Popup", canvas);
  rt->SetAnchor({0.5f, 0.5f}, {100, 100});
  for (const Vector3 scale : {Vector3{0, 0, 1}, Vector3{0, 1, 1}, Vector3{1, 0, 1}}) {
    rt->gameObject().SetLocalScale(scale);
    for (const Vector2 p : {Vector2{200, 400}, Vector2{5, 5}, Vector2{395, 795}}) {
      EXPECT_FALSE(rt->ContainsScreenPoint(p))
          << "scale " << scale.x << "," << scale.y << " at " << p.x << "," << p.y;
    }
  }
  rt->gameObject().SetLocalScale({1, 1, 1});
  EXPECT_TRUE(rt->ContainsScreenPoint({200, 400}));
}

}  // namespace
}  // namespace quill
