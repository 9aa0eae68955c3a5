#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/render/composed_view.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/headless/software_renderer.hpp"

namespace quill {
namespace {

constexpr int kOver = 100;

// A 200 x 160 screen whose camera keeps the lower 120 rows' picture (below sorting order 100):
// a patterned backdrop wider than the view, an item blended on it, and a marker drawn over it.
struct ComposedViewTest : ::testing::Test {
  void SetUp() override {
    Device::Reset();
    Device::SetScreenSize(200, 160);
    ASSERT_TRUE(renderer.Init(std::filesystem::path(QUILLMERE_ASSET_DIR) / "fonts"));
    renderer.Attach(engine);
    cameraObject = SceneObject::Create("Camera");
    camera = cameraObject->AddComponent<Camera>();
    camera->SetRect({0.1f, 0, 0.8f, 0.75f});
    camera->orthographicSize = 60;
    camera->backgroundColor = {0.9f, 0.8f, 0.7f, 1};
    camera->composedBelowOrder = kOver;

    std::vector<uint8_t> px(300 * 100 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
      const size_t p = i / 4;
      px[i] = uint8_t(p * 7), px[i + 1] = uint8_t(p / 300 * 3), px[i + 2] = uint8_t(p % 300);
      px[i + 3] = 255;
    }
    backdrop = SceneObject::Create("Backdrop");
    backdrop->SetPosition({3.5f, -7.25f});
    backdrop->AddComponent<SpriteRenderer>()->sprite =
        Sprite::Whole(std::make_shared<Texture>(300, 100, std::move(px), "backdrop"));
    item = SceneObject::Create("Item");
    item->SetPosition({-20, 10});
    itemRenderer = item->AddComponent<SpriteRenderer>();
    itemRenderer->sprite = Sprite::Whole(Texture::Solid(30, 24, 0x2060C0FF));
    itemRenderer->color = {1, 1, 1, 0.6f};
    marker = SceneObject::Create("Marker");
    auto* over = marker->AddComponent<SpriteRenderer>();
    over->sprite = Sprite::Whole(Texture::Solid(12, 12, 0xD02020FF));
    over->order = kOver;
  }
  void TearDown() override { Device::Reset(); }

  ComposedView::Counts Counts() {
    const ComposedView* view =
        renderer.renderer() ? renderer.renderer()->ComposedViewOf(*camera) : nullptr;
    return view ? view->counts() : ComposedView::Counts{};
  }
  std::vector<uint8_t> Pixels() {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer.device().ReadPixels(rgba, w, h));
    return rgba;
  }
  // The frame just drawn against the same frame drawn again without the kept picture.
  void ExpectSameAsDrawnStraight(const std::string& when) {
    const std::vector<uint8_t> composed = Pixels();
    renderer.renderer()->composeViews = false;
    renderer.renderer()->RenderFrame();
    renderer.renderer()->composeViews = true;
    const std::vector<uint8_t> straight = Pixels();
    ASSERT_EQ(composed.size(), straight.size());
    size_t differ = 0;
    for (size_t i = 0; i < composed.size(); ++i)
      differ += composed[i] != straight[i];
    EXPECT_EQ(differ, 0u) << when;
  }

  Engine engine;
  SoftwareRenderer renderer;
  SceneObject* cameraObject = nullptr;
  Camera* camera = nullptr;
  SceneObject* backdrop = nullptr;
  SceneObject* item = nullptr;
  SpriteRenderer* itemRenderer = nullptr;
  SceneObject* marker = nullptr;
};

// Each change is made on the first of its frames (or on every one, for a pan or a zoom), and
// then the picture stays still for three more: only a change to what the kept drawables draw
// assembles the picture again, once it has stopped changing.
TEST_F(ComposedViewTest, ThePictureIsAssembledAgainOnlyWhenWhatItShowsChanges) {
  struct Case {
    const char* name;
    int changingFrames;
    std::function<void(ComposedViewTest&, int frame)> change;
    int assembled;  // after the change has settled
  };
  const Case cases[] = {
      {"nothing", 1, [](ComposedViewTest&, int) {}, 0},
      {"the marker over it moves", 4,
       [](ComposedViewTest& t, int f) {
         t.marker->SetPosition({float(f * 9), 5});
       },
       0},
      {"the camera pans", 4,
       [](ComposedViewTest& t, int f) {
         t.cameraObject->SetPosition({float(f) * 3.3f, 2.5f});
       },
       1},
      {"the camera zooms", 3,
       [](ComposedViewTest& t, int f) { t.camera->orthographicSize = 50.0f - float(f) * 7; }, 1},
      {"the item hides", 1, [](ComposedViewTest& t, int) { t.item->SetActive(false); }, 1},
      {"the item shows", 1, [](ComposedViewTest& t, int) { t.item->SetActive(true); }, 1},
      {"the item is recoloured", 1,
       [](ComposedViewTest& t, int) {
         t.itemRenderer->color = {1, 0.5f, 0.5f, 0.6f};
       },
       1},
      {"the item's picture gets new pixels", 1,
       [](ComposedViewTest& t, int) {
         auto texture = std::const_pointer_cast<Texture>(t.itemRenderer->sprite->texture);
         ASSERT_TRUE(texture->ReplacePixels(Texture::Solid(30, 24, 0x20C060FF)->pixels()));
       },
       1},
      {"the item moves", 1,
       [](ComposedViewTest& t, int) {
         t.item->SetPosition({-25, 10});
       },
       1},
      {"the clear colour changes", 1,
       [](ComposedViewTest& t, int) {
         t.camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
       },
       1},
      {"the viewport changes", 1,
       [](ComposedViewTest& t, int) {
         t.camera->SetRect({0, 0.25f, 0.8f, 0.75f});
       },
       1},
  };
  engine.Tick(1.0f / 60);
  engine.Tick(1.0f / 60);
  ASSERT_EQ(Counts().assembled, 1) << "a still view is assembled on its second frame";
  for (const Case& c : cases) {
    const ComposedView::Counts before = Counts();
    for (int f = 0; f < c.changingFrames; ++f) {
      c.change(*this, f);
      engine.Tick(1.0f / 60);
    }
    for (int f = 0; f < 3; ++f) {
      engine.Tick(1.0f / 60);
      ExpectSameAsDrawnStraight(std::string(c.name) + ", still frame " + std::to_string(f));
    }
    const ComposedView::Counts after = Counts();
    EXPECT_EQ(after.assembled - before.assembled, c.assembled) << c.name;
    const int frames = c.changingFrames + 3;
    EXPECT_EQ(after.assembled + after.reused + after.direct,
              before.assembled + before.reused + before.direct + frames)
        << c.name << ": one showing a frame";
    EXPECT_GE(after.reused - before.reused, 3 - c.assembled) << c.name;
  }
}

// A camera that does not clear keeps no picture (what lies under it shows through), and one
// with no order set draws everything every frame; one that stops keeping it lets it go.
TEST_F(ComposedViewTest, OnlyAClearingCameraWithAnOrderKeepsAPicture) {
  engine.Tick(1.0f / 60);
  engine.Tick(1.0f / 60);
  ASSERT_NE(renderer.renderer()->ComposedViewOf(*camera), nullptr);
  camera->clearFlags = Camera::ClearFlags::Nothing;
  for (int i = 0; i < 3; ++i)
    engine.Tick(1.0f / 60);
  EXPECT_EQ(renderer.renderer()->ComposedViewOf(*camera), nullptr);
  camera->clearFlags = Camera::ClearFlags::SolidColor;
  camera->composedBelowOrder.reset();
  for (int i = 0; i < 3; ++i)
    engine.Tick(1.0f / 60);
  EXPECT_EQ(renderer.renderer()->ComposedViewOf(*camera), nullptr);
}

}  // namespace
}  // namespace quill
