/*
 * Runs the gallery scene with a software renderer attached and checks clicking, dragging, wheel
 * zoom and the back key. Each test passes a frame's events to the fixture, which queues them and
 * ticks once, then reads the outcome from scene objects or the engine. The renderer is initialised
 * and attached before the scene is loaded, and one empty frame runs before any test input.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/headless/software_renderer.hpp"
#include "scenes/dev/ui_gallery_scene.hpp"

namespace quill {
namespace {

// The gallery at its reference size, driven by the same input events the window and the
// headless script produce. The button sits at (270, 68); the picture's viewport spans
// y 560..890, one world unit per pixel.
struct UiGalleryTest : ::testing::Test {
  void SetUp() override {
    Device::Reset();
    Device::SetAssetDirectory(QUILLMERE_ASSET_DIR);
    Device::SetScreenSize(540, 960);
    // A fatal failure here makes the test body be skipped, so no test runs without its fonts.
    ASSERT_TRUE(renderer.Init(std::filesystem::path(QUILLMERE_ASSET_DIR) / "fonts"));
    renderer.Attach(engine);
    RegisterUiGalleryScene(engine);
    engine.LoadScene("UiGallery", LoadSceneMode::Single);
    Frame({});
  }
  void TearDown() override { Device::Reset(); }
  // The events of one call share a single tick; an empty list just lets a frame pass.
  void Frame(std::vector<InputEvent> events) {
    for (const auto& e : events)
      engine.QueueInput(e);
    engine.Tick(1.0f / 60);
  }
  static InputEvent Pointer(InputEvent::Kind k, Vector2 p) { return {k, 0, p}; }
  static InputEvent Wheel(Vector2 p, float amount) {
    InputEvent e{InputEvent::Kind::Wheel, 0, p};
    e.wheel = amount;
    return e;
  }

  Engine engine;
  SoftwareRenderer renderer;
};

TEST_F(UiGalleryTest, TheButtonCountsItsClicks) {
  using K = InputEvent::Kind;
  // Press and release go in separate frames, and two rounds must give a count of 2.
  for (int i = 0; i < 2; ++i) {
    Frame({Pointer(K::PointerDown, {270, 68})});
    Frame({Pointer(K::PointerUp, {270, 68})});
  }
  SceneObject* label = SceneObject::Find("Canvas")->FindChild("Panel/Button/Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<Text>()->text, "Clicks: 2");
}

TEST_F(UiGalleryTest, DraggingMovesThePictureByThePointersPath) {
  using K = InputEvent::Kind;
  SceneObject* picture = SceneObject::Find("Picture");
  ASSERT_NE(picture, nullptr);
  const Vector3 before = picture->localPosition();
  Frame({Pointer(K::PointerDown, {200, 700})});
  Frame({Pointer(K::PointerMove, {230, 690})});
  Frame({Pointer(K::PointerMove, {300, 650})});
  Frame({Pointer(K::PointerUp, {300, 650})});
  // From (200, 700) to (300, 650) the pointer travels 100 across and -50 in y, and at one unit per
  // pixel the picture must move by the same amounts.
  const Vector3 moved = picture->localPosition() - before;
  // The move that crosses the drag threshold already moves the picture: nothing is lost.
  EXPECT_NEAR(moved.x, 100, 1e-3);
  EXPECT_NEAR(moved.y, -50, 1e-3);
}

TEST_F(UiGalleryTest, TheWheelZoomsOnlyOverThePicture) {
  Camera* cam = SceneObject::Find("PictureCamera")->GetComponent<Camera>();
  const float size = cam->orthographicSize;
  Frame({Wheel({270, 200}, 0.1f)});  // over the panel
  EXPECT_FLOAT_EQ(cam->orthographicSize, size);
  // A smaller orthographic size shows less of the world, so a positive amount zooms in. The equal
  // negative step must then undo it to within the tolerance.
  Frame({Wheel({270, 700}, 0.1f)});
  EXPECT_LT(cam->orthographicSize, size);
  Frame({Wheel({270, 700}, -0.1f)});
  EXPECT_NEAR(cam->orthographicSize, size, 1e-3);
}

TEST_F(UiGalleryTest, TheBackKeyQuits) {
  EXPECT_FALSE(engine.QuitRequested());
  Frame({{InputEvent::Kind::BackKey}});
  EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
}  // namespace quill
