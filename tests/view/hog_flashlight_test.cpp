/*
 * Checks the flashlight's overlay mesh, its hit test, how it follows the pointer and how it fades.
 * Each test but the last builds a rig that sets the screen size, creates a camera and a light and
 * calls Initialize; the last leaves that call out to show that the light then stays idle. The hit
 * test takes screen points, so world points go through the camera first. Fades are driven by
 * stepping the engine by hand, which makes the expected opacity plain arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/scene_object.hpp"
#include "support/app_fixture.hpp"
#include "view/hog_flashlight.hpp"

namespace quill {
namespace {

// A 1280 x 800 screen whose camera shows 800 world units high, centred on the origin: one
// world unit per pixel, screen (640, 400) at world (0, 0).
struct FlashlightRig {
  FlashlightRig() {
    Device::SetScreenSize(1280, 800);
    camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 400;
    light = SceneObject::Create("Flashlight")->AddComponent<HogFlashlight>();
    light->Initialize(camera);
  }
  Vector2 Screen(Vector2 world) const {
    return camera->WorldToScreenPoint({world.x, world.y, 0}).XY();
  }
  // Constructed before the constructor body runs, so the app is in place when the first object is
  // created.
  test::AppFixture app;
  Camera* camera = nullptr;
  HogFlashlight* light = nullptr;
};

TEST(HogFlashlightTest, AfterInitialiseTheLightIsAtTheOriginAndAThirdOfTheViewHigh) {
  FlashlightRig rig;
  EXPECT_NEAR(rig.light->Center().x, 0, 1e-3f);
  EXPECT_NEAR(rig.light->Center().y, 0, 1e-3f);
  // The light is 0.6 of the view height across: 480 units, so its radius is 240.
  EXPECT_FLOAT_EQ(rig.light->Radius() * 2, 0.6f * 800);
  const OverlayMesh& mesh = rig.light->Mesh();
  ASSERT_EQ(mesh.vertices.size(), 8u);
  ASSERT_EQ(mesh.triangles.size(), 10u);
  // The outer rectangle reaches about 711 units to each side, beyond the screen's 640.
  const float w = 800 * 1.7777778f / 2, h = 400, r = 240;
  const Vector3 expected[8] = {{-w, -h, 0}, {w, -h, 0}, {-r, -r, 0}, {r, -r, 0},
                               {-r, r, 0},  {r, r, 0},  {-w, h, 0},  {w, h, 0}};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_NEAR(mesh.vertices[i].x, expected[i].x, 1e-2f) << i;
    EXPECT_NEAR(mesh.vertices[i].y, expected[i].y, 1e-2f) << i;
    EXPECT_EQ(mesh.colors[i], Color::Black()) << i;
  }
  EXPECT_EQ(rig.light->state(), HogFlashlight::State::Normal);
}

TEST(HogFlashlightTest, InRadiusTestsACircleAtTheWindowsEdges) {
  FlashlightRig rig;
  const float r = rig.light->Radius();
  // A point with both coordinates at 240 / 1.414 = 169.7 lies on the circle.
  const float diagonal = r / std::sqrt(2.0f);
  struct Case {
    Vector2 world;
    float multiplier;
    bool inside;
  };
  // Points half a unit inside and outside pin the edge down. The multiplier scales the squared
  // radius, so 4 moves the edge from 240 to 480.
  const Case cases[] = {
      {{0, 0}, 1, true},
      {{r - 0.5f, 0}, 1, true},
      {{r + 0.5f, 0}, 1, false},
      {{0, -(r - 0.5f)}, 1, true},
      {{0, -(r + 0.5f)}, 1, false},
      {{diagonal - 0.5f, diagonal - 0.5f}, 1, true},
      // A corner of the square window is outside the round light.
      {{r - 1, r - 1}, 1, false},
      // Four times the multiplier doubles the radius.
      {{2 * r - 0.5f, 0}, 4, true},
      {{2 * r + 0.5f, 0}, 4, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rig.light->InRadius(rig.Screen(c.world), c.multiplier), c.inside)
        << c.world.x << ", " << c.world.y << " x" << c.multiplier;
  }
  // While it fades, and once grown, every point counts as lit.
  rig.light->Grow();
  EXPECT_TRUE(rig.light->InRadius(rig.Screen({r + 100, 0}), 1));
  rig.app.Frames(40);
  EXPECT_EQ(rig.light->state(), HogFlashlight::State::Big);
  EXPECT_TRUE(rig.light->InRadius(rig.Screen({r + 100, 0}), 1));
}

TEST(HogFlashlightTest, TheLightStaysAboveThePointerClampedToTheScreen) {
  FlashlightRig rig;
  struct Case {
    Vector2 pointer, clamped;
  };
  const Case cases[] = {{{640, 400}, {640, 400}}, {{100, 700}, {100, 700}},
                        {{-50, 400}, {0, 400}},   {{1400, 900}, {1280, 800}},
                        {{640, -10}, {640, 0}},   {{1280, 0}, {1280, 0}}};
  for (const Case& c : cases) {
    rig.light->SetPosition(c.pointer);
    EXPECT_EQ(rig.light->UICenter(), c.clamped);
    const Vector3 world = rig.camera->ScreenToWorldPoint({c.clamped.x, c.clamped.y, 0});
    EXPECT_NEAR(rig.light->Center().x, world.x, 1e-3f);
    // The light sits 0.3 * 400 = 120 units above the pointer: a pointer clamped to (1280, 800) is
    // at world (640, 400), so the centre is (640, 520).
    EXPECT_NEAR(rig.light->Center().y, world.y + 0.3f * 400, 1e-3f);
  }
  rig.light->SetPosition({600, 300});
  rig.light->SetDeltaPosition({20, -30});
  EXPECT_EQ(rig.light->UICenter(), (Vector2{620, 270}));
  rig.light->SetCenter({5, 6});
  EXPECT_EQ(rig.light->Center(), (Vector2{5, 6}));
  EXPECT_EQ(rig.light->UICenter(), (Vector2{620, 270})) << "setting the centre leaves the pointer";
  // Vertex 2 is the window's lower left corner, now at 5 - 240 = -235, so the mesh has followed
  // the new centre.
  EXPECT_NEAR(rig.light->Mesh().vertices[2].x, 5 - rig.light->Radius(), 1e-3f);
}

TEST(HogFlashlightTest, GrowingAndShrinkingFadeTheOverlayInHalfASecond) {
  FlashlightRig rig;
  EXPECT_EQ(rig.light->GetMaterialFloat("_Opacity"), 0) << "nothing shows before a fade-in";
  rig.light->Grow();
  rig.app.engine.Tick(0.25f);
  EXPECT_EQ(rig.light->state(), HogFlashlight::State::Grow);
  EXPECT_FLOAT_EQ(rig.light->GetMaterialFloat("_Opacity"), 0.5f);
  // The total of 0.75 seconds overshoots the fade, and the opacity stops at 1.
  rig.app.engine.Tick(0.5f);
  EXPECT_EQ(rig.light->state(), HogFlashlight::State::Big);
  EXPECT_FLOAT_EQ(rig.light->GetMaterialFloat("_Opacity"), 1);
  rig.light->Shrink();
  // An eighth of a second is a quarter of the fade: 1 - 0.25 = 0.75.
  rig.app.engine.Tick(0.125f);
  EXPECT_FLOAT_EQ(rig.light->GetMaterialFloat("_Opacity"), 0.75f);
  rig.app.engine.Tick(0.375f);
  EXPECT_EQ(rig.light->state(), HogFlashlight::State::Normal);
  EXPECT_FLOAT_EQ(rig.light->GetMaterialFloat("_Opacity"), 0);
}

TEST(HogFlashlightTest, WithoutInitialiseItStaysInert) {
  test::AppFixture app;
  auto* light = SceneObject::Create("Flashlight")->AddComponent<HogFlashlight>();
  light->SetPosition({100, 100});
  app.Frames(3);
  EXPECT_TRUE(light->Mesh().vertices.empty());
  EXPECT_FALSE(light->InRadius({100, 100}, 1));
  EXPECT_EQ(light->GetMaterialFloat("_Opacity"), 0);
}

}  // namespace
}  // namespace quill
