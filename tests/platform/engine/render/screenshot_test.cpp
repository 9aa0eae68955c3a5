#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/graphic_raycaster.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/headless/software_renderer.hpp"
#include "support/temp_path.hpp"

namespace quill {
namespace {

constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kYellow = 0xFFFF00FF;

void ExpectColor(const SoftwareRenderer& r, int x, int y, Color want, const char* what) {
  const Color got = r.PixelAt(x, y);
  EXPECT_NEAR(got.r, want.r, 0.02) << what << " at " << x << "," << y;
  EXPECT_NEAR(got.g, want.g, 0.02) << what << " at " << x << "," << y;
  EXPECT_NEAR(got.b, want.b, 0.02) << what << " at " << x << "," << y;
}

// A 30 x 30 nine-slice source: 10 px red corners, green edges, a blue middle.
std::shared_ptr<Texture> SliceTexture() {
  std::vector<uint8_t> px(30 * 30 * 4);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
      const uint32_t c = edgeX && edgeY ? kRed : (edgeX || edgeY) ? kGreen : kBlue;
      uint8_t* p = &px[size_t(y * 30 + x) * 4];
      p[0] = uint8_t(c >> 24), p[1] = uint8_t(c >> 16), p[2] = uint8_t(c >> 8), p[3] = 255;
    }
  }
  return std::make_shared<Texture>(30, 30, std::move(px), "slices");
}

struct ScreenshotTest : ::testing::Test {
  void SetUp() override {
    Device::Reset();
    Device::SetScreenSize(200, 200);
    ASSERT_TRUE(renderer.Init(std::filesystem::path(QUILLMERE_ASSET_DIR) / "fonts"));
    renderer.Attach(engine);
  }
  void TearDown() override { Device::Reset(); }
  Engine engine;
  SoftwareRenderer renderer;
};

// Screen 200 x 200. The main camera fills it in grey at one world unit per pixel; a second
// camera at depth 1 owns the lower-right quarter (x 100..200, y 0..100) in black and draws
// layer 3 only: a 40 px yellow square half over its left edge and a green one inside. A canvas
// draws a 200 x 100 nine-slice over the upper half and a red bar over the main camera's world.
TEST_F(ScreenshotTest, CamerasClipTheirViewportsAndTheCanvasDrawsOnTop) {
  auto* mainCam = SceneObject::Create("Main")->AddComponent<Camera>();
  mainCam->orthographicSize = 100;
  mainCam->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
  mainCam->cullingMask = 1u << 0;

  SceneObject* secondObj = SceneObject::Create("Second");
  secondObj->SetPosition({1000, 0});
  auto* second = secondObj->AddComponent<Camera>();
  second->SetRect({0.5f, 0, 0.5f, 0.5f});
  second->orthographicSize = 50;
  second->depth = 1;
  second->cullingMask = 1u << 3;
  second->backgroundColor = Color::Black();

  // Camera centre is screen (150, 50): the square at world x 950 spans screen x 80..120.
  auto straddling = SceneObject::Create("Straddling");
  straddling->SetPosition({950, 0});
  straddling->SetLayer(3);
  straddling->AddComponent<SpriteRenderer>()->sprite =
      Sprite::Whole(Texture::Solid(40, 40, kYellow));
  auto inside = SceneObject::Create("Inside");
  inside->SetPosition({1025, 20});
  inside->SetLayer(3);
  inside->AddComponent<SpriteRenderer>()->sprite = Sprite::Whole(Texture::Solid(20, 20, kGreen));
  // Layer 0 inside the second camera's view: the second camera must leave it out.
  auto culled = SceneObject::Create("Culled");
  culled->SetPosition({1040, -30});
  culled->AddComponent<SpriteRenderer>()->sprite = Sprite::Whole(Texture::Solid(20, 20, kRed));
  // The main camera's sprite, partly under the canvas bar (screen x 15..45, y 45..75).
  auto world = SceneObject::Create("World");
  world->SetPosition({-70, -40});
  world->AddComponent<SpriteRenderer>()->sprite = Sprite::Whole(Texture::Solid(30, 30, kBlue));

  SceneObject* canvasObj = SceneObject::Create("Canvas");
  canvasObj->AddComponent<Canvas>();
  RectTransform* panel = RectTransform::Create("Panel", canvasObj);
  panel->anchorMin = {0, 0.5f};
  panel->anchorMax = {1, 1};
  panel->sizeDelta = {0, 0};
  auto* image = panel->gameObject().AddComponent<Image>();
  image->sprite = Sprite::Whole(SliceTexture(), {10, 10, 10, 10});
  image->type = Image::Type::Sliced;
  RectTransform* bar = RectTransform::Create("Bar", canvasObj);
  bar->SetAnchor({0, 0}, {40, 20}, {20, 60});
  bar->gameObject().AddComponent<Image>()->color = {1, 0, 0, 1};

  engine.Tick(1.0f / 60);

  const Color grey{0.5f, 0.5f, 0.5f}, black{0, 0, 0}, yellow{1, 1, 0}, green{0, 1, 0}, red{1, 0, 0},
      blue{0, 0, 1};
  struct Probe {
    int x, y;
    Color want;
    const char* what;
  };
  const Probe probes[] = {
      {90, 50, grey, "the straddling square is cut at the second viewport's left edge"},
      {99, 50, grey, "last main-camera column"},
      {100, 50, yellow, "first column of the second viewport"},
      {119, 50, yellow, "the square's right end"},
      {121, 50, black, "the second camera's clear colour"},
      {100, 75, black, "above the square, inside the second viewport"},
      {175, 70, green, "a sprite wholly inside the second viewport"},
      {190, 20, black, "a layer the second camera does not cull for"},
      {42, 72, blue, "the main camera's sprite where no UI covers it"},
      {30, 60, red, "the canvas bar over the world sprite"},
      {0, 100, red, "nine-slice corner, first pixel"},
      {9, 109, red, "nine-slice corner, last pixel: 10 px, not stretched"},
      {10, 105, green, "nine-slice bottom edge starts after 10 px"},
      {5, 110, green, "nine-slice left edge starts after 10 px"},
      {190, 190, red, "nine-slice upper-right corner"},
      {100, 150, blue, "nine-slice middle"},
  };
  for (const Probe& p : probes)
    ExpectColor(renderer, p.x, p.y, p.want, p.what);
}

// The script's screenshot is the drawn frame: the PNG holds the same pixels, rows flipped to
// the file's top-down order.
TEST_F(ScreenshotTest, SavedPngHoldsTheDrawnFrame) {
  auto* cam = SceneObject::Create("Main")->AddComponent<Camera>();
  cam->orthographicSize = 100;
  cam->backgroundColor = Color::Black();
  auto sq = SceneObject::Create("Square");
  sq->SetPosition({-80, -80});  // screen 10..30 from the lower-left corner
  sq->AddComponent<SpriteRenderer>()->sprite = Sprite::Whole(Texture::Solid(20, 20, kYellow));
  engine.Tick(1.0f / 60);

  // Both ways out: the headless surface itself, and the device read-back the window uses.
  const auto file = test::TempPath("quill_screenshot").replace_extension(".png");
  const auto readBack = test::TempPath("quill_screenshot_rb").replace_extension(".png");
  ASSERT_TRUE(renderer.SavePng(file));
  ASSERT_TRUE(renderer.renderer()->SaveScreenshot(readBack));
  auto png = AssetCache::DecodePng(file);
  auto png2 = AssetCache::DecodePng(readBack);
  std::filesystem::remove(file);
  std::filesystem::remove(readBack);
  ASSERT_TRUE(png);
  ASSERT_TRUE(png2);
  EXPECT_EQ(png->pixels(), png2->pixels());
  ASSERT_EQ(png->width(), 200);
  ASSERT_EQ(png->height(), 200);
  auto at = [&](int x, int topRow) { return &png->pixels()[size_t(topRow * 200 + x) * 4]; };
  const uint8_t* inSquare = at(20, 199 - 20);
  EXPECT_EQ(inSquare[0], 255);
  EXPECT_EQ(inSquare[1], 255);
  EXPECT_EQ(inSquare[2], 0);
  const uint8_t* mirrored = at(20, 20);  // where the square would be without the flip
  EXPECT_EQ(mirrored[0], 0);
}

// A world drawable (a sprite here; particles and skeleton parts alike) under a UI object hangs
// from that object's pivot and takes the canvas's scale. Canvas scale 2: the rectangle's pivot
// at canvas (30, 30) is screen (60, 60); the 10 px sprite 5 units right of it covers screen
// x 60..80, y 50..70.
TEST_F(ScreenshotTest, WorldDrawablesUnderACanvasHangFromTheirRectangle) {
  SceneObject* canvasObj = SceneObject::Create("Canvas");
  canvasObj->AddComponent<Canvas>();
  canvasObj->AddComponent<CanvasScaler>()->scaleFactor = 2;
  RectTransform* holder = RectTransform::Create("Holder", canvasObj);
  holder->SetAnchor({0, 0}, {20, 20}, {30, 30});
  SceneObject* sprite = SceneObject::Create("Sprite", &holder->gameObject());
  sprite->SetLocalPosition({5, 0});
  sprite->AddComponent<SpriteRenderer>()->sprite = Sprite::Whole(Texture::Solid(10, 10, kGreen));
  engine.Tick(1.0f / 60);

  const Color green{0, 1, 0}, black{0, 0, 0};
  ExpectColor(renderer, 61, 51, green, "lower-left of the sprite");
  ExpectColor(renderer, 79, 69, green, "upper-right of the sprite");
  ExpectColor(renderer, 58, 60, black, "left of the sprite");
  ExpectColor(renderer, 81, 60, black, "right of the sprite");
  ExpectColor(renderer, 70, 72, black, "above the sprite");
}

// Two full-screen canvases of one sorting order, the first switched off and on again (a panel
// hidden and shown): whichever of them is drawn on top is the one whose graphics take the taps.
TEST_F(ScreenshotTest, TheCanvasDrawnOnTopIsTheOneThatTakesTheTaps) {
  SceneObject::Create("Main")->AddComponent<Camera>()->orthographicSize = 100;
  const Color colours[2] = {{1, 0, 0, 1}, {0, 0, 1, 1}};
  SceneObject* canvases[2];
  for (int i = 0; i < 2; ++i) {
    canvases[i] = SceneObject::Create("Canvas" + std::to_string(i));
    canvases[i]->AddComponent<Canvas>();
    canvases[i]->AddComponent<GraphicRaycaster>();
    RectTransform* cover = RectTransform::Create("Cover", canvases[i]);
    cover->StretchToParent();
    cover->gameObject().AddComponent<Image>()->color = colours[i];
  }
  canvases[0]->SetActive(false);
  canvases[0]->SetActive(true);
  engine.Tick(1.0f / 60);
  SceneObject* hit = EventSystem::RaycastTop({100, 100});
  ASSERT_NE(hit, nullptr);
  ExpectColor(renderer, 100, 100, hit->GetComponent<Image>()->color, "the tapped canvas");
}

}  // namespace
}  // namespace quill
