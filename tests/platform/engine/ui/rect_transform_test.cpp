#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// The world rectangle and map are kept between frames. A canvas with a panel, a parent and a
// child, and a leaf under a plain object (no RectTransform, so it measures the screen): after a
// read fills the kept values, each change must give exactly what a tree read for the first time
// after the same change gives.
struct UiTree {
  explicit UiTree(int index) {
    root = SceneObject::Create("Canvas" + std::to_string(index));
    root->AddComponent<Canvas>();
    scaler = root->AddComponent<CanvasScaler>();
    scaler->scaleFactor = 2;
    panel = RectTransform::Create("Panel", root, {0.5f, 0.5f}, {160, 300}, {5, -7});
    parent = RectTransform::Create("Parent", &panel->gameObject(), {0.25f, 0.75f}, {60, 40});
    child = RectTransform::Create("Child", &parent->gameObject());
    child->anchorMin = {0.25f, 0.25f};
    child->anchorMax = {0.75f, 0.5f};
    child->pivot = {0.2f, 0.7f};
    child->sizeDelta = {4, 6};
    child->anchoredPosition = {3, 2};
    other = RectTransform::Create("Other", root, {1, 0}, {30, 30}, {-20, 20});
    plain = SceneObject::Create("Plain", &panel->gameObject());
    leaf = RectTransform::Create("Leaf", plain, {0.5f, 0.5f}, {12, 8}, {-4, 9});
  }
  SceneObject* root;
  CanvasScaler* scaler;
  RectTransform *panel, *parent, *child, *other, *leaf;
  SceneObject* plain;
};

std::vector<float> Numbers(const RectTransform& rt) {
  const Rect r = rt.rect();
  const Affine2 m = rt.LocalToWorld();
  const Rect s = rt.screenRect();
  return {r.x, r.y, r.width, r.height, m.a, m.b, m.c, m.d, m.tx, m.ty, s.x, s.y, s.width, s.height};
}

TEST_F(RectTransformTest, AKeptWorldRectangleFollowsEveryChangeOfItselfOrAParent) {
  struct Change {
    const char* what;
    std::function<void(UiTree&)> apply;
  };
  const Change changes[] = {
      {"child anchored position",
       [](UiTree& t) {
         t.child->anchoredPosition = {-6, 1};
       }},
      {"child size",
       [](UiTree& t) {
         t.child->sizeDelta = {9, -2};
       }},
      {"child anchors",
       [](UiTree& t) {
         t.child->anchorMax = {1, 1};
       }},
      {"child pivot",
       [](UiTree& t) {
         t.child->pivot = {1, 0};
       }},
      {"child local position",
       [](UiTree& t) {
         t.child->gameObject().SetLocalPosition({2, 3});
       }},
      {"child local scale",
       [](UiTree& t) {
         t.child->gameObject().SetLocalScale({1.5f, 0.5f, 1});
       }},
      {"child rotation", [](UiTree& t) { t.child->gameObject().SetLocalRotation(30); }},
      {"parent anchored position",
       [](UiTree& t) {
         t.parent->anchoredPosition = {11, -3};
       }},
      {"parent size",
       [](UiTree& t) {
         t.parent->sizeDelta = {80, 10};
       }},
      {"parent rotation", [](UiTree& t) { t.parent->gameObject().SetLocalRotation(-45); }},
      {"panel scale",
       [](UiTree& t) {
         t.panel->gameObject().SetLocalScale({0.5f, 2, 1});
       }},
      {"panel local position",
       [](UiTree& t) {
         t.panel->gameObject().SetLocalPosition({7, 7});
       }},
      {"canvas scale", [](UiTree& t) { t.scaler->scaleFactor = 3; }},
      {"canvas scaler switched off", [](UiTree& t) { t.scaler->SetEnabled(false); }},
      {"screen size", [](UiTree&) { Device::SetScreenSize(600, 500); }},
      {"child moved to another parent",
       [](UiTree& t) { t.child->gameObject().SetParent(&t.other->gameObject()); }},
      {"parent's RectTransform destroyed", [](UiTree& t) { SceneObject::Destroy(t.parent); }},
      {"plain parent given a RectTransform",
       [](UiTree& t) {
         t.plain->AddComponent<RectTransform>()->SetAnchor({0, 1}, {50, 50}, {25, -25});
       }},
  };
  int index = 0;
  for (const Change& c : changes) {
    Device::SetScreenSize(400, 800);
    // Both built before the read, so that nothing but the change comes between it and the next.
    UiTree kept(index++);
    UiTree fresh(index++);
    const std::vector<float> childBefore = Numbers(*kept.child);
    const std::vector<float> leafBefore = Numbers(*kept.leaf);
    c.apply(kept);
    c.apply(fresh);
    const std::vector<float> childAfter = Numbers(*kept.child);
    const std::vector<float> leafAfter = Numbers(*kept.leaf);
    EXPECT_EQ(childAfter, Numbers(*fresh.child)) << c.what;
    EXPECT_EQ(leafAfter, Numbers(*fresh.leaf)) << c.what;
    EXPECT_TRUE(childAfter != childBefore || leafAfter != leafBefore)
        << c.what << " moved nothing: the case shows no fault";
  }
}

}  // namespace
}  // namespace quill
