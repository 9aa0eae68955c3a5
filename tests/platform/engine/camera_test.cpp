/*
 * Checks the camera's conversions between screen pixels, viewport fractions and world units, and
 * the order in which cameras are listed. The fixture's Engine is built before SetUp and outlives
 * TearDown, so the screen size set on the shared Device is in place before a test makes its first
 * camera and is reset while the engine still exists. Tests attach a Camera to a SceneObject, set
 * its size and viewport, then compare converted points with hand-computed ones or send them there
 * and back.
 */
#include <gtest/gtest.h>

#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {
namespace {

// Compares x and y within a thousandth and ignores z, so the expected points may leave z out even
// though a camera stands at z -10.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << "x";
  EXPECT_NEAR(a.y, b.y, 1e-3) << "y";
}

struct CameraTest : ::testing::Test {
  void SetUp() override {
    Device::Reset();
    Device::SetScreenSize(1000, 2000);
  }
  void TearDown() override { Device::Reset(); }
  Engine engine;
};

// Viewport: the upper half of a 1000 x 2000 screen, shifted right by a tenth -> pixels
// x 100..1000 (clamped at the screen's edge), y 1000..2000; 900 x 1000 px, aspect 0.9.
// Size 400 -> 800 world units high, 720 wide, centred on the camera at (50, -20).
TEST_F(CameraTest, ConvertsWithAnOffCentreViewport) {
  SceneObject* o = SceneObject::Create("cam");
  o->SetPosition({50, -20, -10});
  auto* cam = o->AddComponent<Camera>();
  cam->orthographicSize = 400;
  cam->SetRect({0.1f, 0.5f, 1.0f, 0.5f});
  EXPECT_EQ(cam->pixelRect(), (Rect{100, 1000, 900, 1000}));
  EXPECT_NEAR(cam->aspect(), 0.9f, 1e-6);

  struct Case {
    Vector3 screen, world;
  };
  // One pixel is 800 / 1000 = 0.8 world units. Pixel (0, 0) lies 100 px left of and 1000 px below
  // the viewport's corner, so its world point is (-310 - 80, -420 - 800) = (-390, -1220).
  const Case cases[] = {
      {{550, 1500, 0}, {50, -20}},     // viewport centre -> camera position
      {{100, 1000, 0}, {-310, -420}},  // lower-left corner
      {{1000, 2000, 0}, {410, 380}},   // upper-right corner
      {{0, 0, 0}, {-390, -1220}},      // outside: extrapolated linearly
  };
  for (const auto& c : cases) {
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
  }
  ExpectNear(cam->ScreenToViewportPoint({100, 1000, 0}), {0, 0});
  ExpectNear(cam->ScreenToViewportPoint({1000, 1500, 0}), {1, 0.5f});
  ExpectNear(cam->WorldToViewportPoint({410, 380, 0}), {1, 1});
}

TEST_F(CameraTest, RoundTripsAnywhere) {
  SceneObject* o = SceneObject::Create("cam");
  o->SetPosition({-640, 400, 0});
  auto* cam = o->AddComponent<Camera>();
  cam->orthographicSize = 213.5f;
  cam->SetRect({0, 0, 1, 0.47f});
  // The viewport is 1000 x 940 px here, so -300, 5000 and 2000 fall outside it: neither direction
  // may clamp.
  for (float x : {-300.0f, 0.0f, 123.25f, 999.0f, 5000.0f}) {
    for (float y : {-50.0f, 0.0f, 700.5f, 2000.0f}) {
      ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint({x, y, 0})), {x, y});
      ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint({x, y, 0})), {x, y});
    }
  }
}

TEST_F(CameraTest, CamerasAreListedByDepth) {
  auto* a = SceneObject::Create("a")->AddComponent<Camera>();
  auto* b = SceneObject::Create("b")->AddComponent<Camera>();
  // The depths run against the order of creation, so a list in creation order would fail.
  a->depth = 2;
  b->depth = -1;
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{b, a}));
  a->gameObject().SetActive(false);
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{b}));
}

}  // namespace
}  // namespace quill
