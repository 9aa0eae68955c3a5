// Images through the whole frame (canvas, scaler, group, software device): nine slices meet
// without seams at any scale, and a translucent full-screen backdrop darkens what lies under it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/headless/software_renderer.hpp"

namespace quill {
namespace {

constexpr Color kBackground{1, 0, 1, 1};  // a colour the slices never show

// A 30 x 30 nine-slice source, 10 px borders: corners, edges and middle in three colours, the
// middle flat so it takes the fill path.
std::shared_ptr<Texture> SliceTexture() {
  std::vector<uint8_t> px(30 * 30 * 4);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
      uint8_t* p = &px[size_t(y * 30 + x) * 4];
      p[0] = edgeX && edgeY ? 200 : 0;
      p[1] = (edgeX != edgeY) ? 200 : 0;
      p[2] = !edgeX && !edgeY ? 200 : 0;
      p[3] = 255;
    }
  }
  return std::make_shared<Texture>(30, 30, std::move(px), "slices");
}

bool IsBackground(Color c) {
  return std::fabs(c.r - kBackground.r) < 0.1f && std::fabs(c.g - kBackground.g) < 0.1f &&
         std::fabs(c.b - kBackground.b) < 0.1f;
}

struct ImageDrawingTest : ::testing::Test {
  void Start(int width, int height, Color clear) {
    Device::Reset();
    Device::SetScreenSize(width, height);
    ASSERT_TRUE(renderer.Init(std::filesystem::path(QUILLMERE_ASSET_DIR) / "fonts"));
    renderer.Attach(engine);
    auto* camera = SceneObject::Create("Main")->AddComponent<Camera>();
    camera->orthographicSize = float(height) / 2;
    camera->backgroundColor = clear;
  }
  void TearDown() override { Device::Reset(); }
  Engine engine;
  SoftwareRenderer renderer;
};

// Scales and fractional places like those of a panel fitted to the screen or half way through
// its opening animation: every pixel whose centre lies inside the image is one of its pieces.
TEST_F(ImageDrawingTest, NineSlicesLeaveNoSeamAtAwkwardScales) {
  Start(400, 400, kBackground);
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  struct Case {
    float scale;
    Vector2 place;
  };
  const Case cases[] = {{1.3703f, {100.3f, 100.6f}},
                        {0.8533f, {300.45f, 90.27f}},
                        {2.2917f, {110.5f, 290.5f}},
                        {1.6180f, {290.77f, 300.13f}}};
  std::vector<RectTransform*> images;
  for (const Case& c : cases) {
    RectTransform* rt = RectTransform::Create("Sliced", canvas, {0, 0}, {67.3f, 53.9f}, c.place);
    rt->gameObject().SetLocalScale({c.scale, c.scale, 1});
    auto* image = rt->gameObject().AddComponent<Image>();
    image->sprite = Sprite::Whole(SliceTexture(), {10, 10, 10, 10});
    image->type = Image::Type::Sliced;
    images.push_back(rt);
  }
  engine.Tick(1.0f / 60);

  for (size_t i = 0; i < images.size(); ++i) {
    const Quad q = images[i]->GetWorldCorners();
    // Pixel centres inside the image's corners.
    const int x0 = int(std::ceil(q[0].x - 0.5f)), x1 = int(std::ceil(q[2].x - 0.5f));
    const int y0 = int(std::ceil(q[0].y - 0.5f)), y1 = int(std::ceil(q[2].y - 0.5f));
    ASSERT_GT(x1 - x0, 20) << "case " << i;
    int seams = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (IsBackground(renderer.PixelAt(x, y)) && seams++ < 3)
          ADD_FAILURE() << "case " << i << ": background shows at " << x << "," << y;
      }
    }
    EXPECT_EQ(seams, 0) << "case " << i << " at scale " << cases[i].scale;
  }
}

// The dimmed backdrop behind a modal panel: an untextured image stretched over a canvas under a
// group, on canvases drawn for 1080 x 1920 and for 540 x 960, on screens of several shapes.
TEST_F(ImageDrawingTest, ADimBackdropDarkensWhatLiesUnderIt) {
  struct Case {
    int width, height;
    Vector2 reference;
  };
  const Case cases[] = {{1080, 1920, {1080, 1920}},
                        {1080, 2400, {1080, 1920}},
                        {720, 1280, {1080, 1920}},
                        {1080, 1920, {540, 960}}};
  const Color under{0.9f, 0.8f, 0.6f, 1};
  const Color dim{0.05f, 0.04f, 0.08f, 0.6f};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " for " +
                             std::to_string(int(c.reference.x));
    Start(c.width, c.height, under);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = c.reference;
    RectTransform* root = RectTransform::Create("Modal", canvas);
    root->anchorMin = {0, 0};
    root->anchorMax = {1, 1};
    root->sizeDelta = {0, 0};
    root->gameObject().AddComponent<CanvasGroup>();
    RectTransform* backdrop = RectTransform::Create("Fullscreen", &root->gameObject());
    backdrop->anchorMin = {0, 0};
    backdrop->anchorMax = {1, 1};
    backdrop->sizeDelta = {0, 0};
    backdrop->gameObject().AddComponent<Image>()->color = dim;
    engine.Tick(1.0f / 60);

    const float keep = 1 - dim.a;
    const Color want{under.r * keep + dim.r * dim.a, under.g * keep + dim.g * dim.a,
                     under.b * keep + dim.b * dim.a};
    for (const auto& [x, y] : {std::pair{1, 1},
                               {c.width / 2, c.height / 2},
                               {c.width - 2, c.height - 2},
                               {3, c.height - 3}}) {
      const Color got = renderer.PixelAt(x, y);
      EXPECT_NEAR(got.r, want.r, 0.02) << what << " at " << x << "," << y;
      EXPECT_NEAR(got.g, want.g, 0.02) << what << " at " << x << "," << y;
      EXPECT_NEAR(got.b, want.b, 0.02) << what << " at " << x << "," << y;
    }
    SceneObject::Destroy(canvas);
    engine.Tick(1.0f / 60);
  }
}

}  // namespace
}  // namespace quill
