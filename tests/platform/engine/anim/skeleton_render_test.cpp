#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/anim/skeleton_animation.hpp"
#include "platform/engine/anim/skeleton_part.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/render/texture.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/headless/software_renderer.hpp"

namespace quill {
namespace {

// Two overlapping squares: "front" is the parent but has the higher order, "back" hangs under
// it with a lower one, as the rabbit's ears hang on its head yet stay behind it. A third part
// is tinted half transparent.
constexpr const char* kSkeleton = R"(<Skeleton name="order">
  <Part name="front" sprite="red" order="2"/>
  <Part name="back" parent="front" sprite="green" x="30" order="1"/>
  <Part name="ghost" sprite="blue" x="-60" color="#ffffff80" order="3"/>
</Skeleton>)";

TEST(SkeletonRenderTest, PartsDrawInTheirOrderWhateverTheirNesting) {
  Device::Reset();
  Device::SetScreenSize(200, 100);
  Engine engine;
  SoftwareRenderer renderer;
  ASSERT_TRUE(renderer.Init(std::filesystem::path(QUILLMERE_ASSET_DIR) / "fonts"));
  renderer.Attach(engine);
  SkeletonPart::SetSpriteLoader([](const std::string& name) -> SpritePtr {
    const uint32_t rgba = name == "red" ? 0xFF0000FF : name == "green" ? 0x00FF00FF : 0x0000FFFF;
    return Sprite::Whole(Texture::Solid(40, 40, rgba, name));
  });
  auto* cam = SceneObject::Create("cam")->AddComponent<Camera>();
  cam->orthographicSize = 50;
  cam->backgroundColor = Color::Black();
  cam->gameObject().SetPosition({0, 0, -10});
  auto* skeleton = SceneObject::Create("s")->AddComponent<SkeletonAnimation>();
  skeleton->SetSkeleton(SkeletonData::Parse(kSkeleton, "order"));
  engine.Tick(1.0f / 60);
  SkeletonPart::SetSpriteLoader({});

  struct Case {
    int x;
    Color want;
    const char* what;
  };
  // Screen centre (100, 50) is the skeleton's origin; squares are 40 px wide.
  const Case cases[] = {
      {110, {1, 0, 0}, "front over its own child where they overlap"},
      {135, {0, 1, 0}, "the child shows beside it"},
      {40, {0, 0, 0.5f}, "half transparent over black"},
      {175, {0, 0, 0}, "nothing"},
  };
  for (const auto& c : cases) {
    const Color got = renderer.PixelAt(c.x, 50);
    EXPECT_NEAR(got.r, c.want.r, 0.02) << c.what;
    EXPECT_NEAR(got.g, c.want.g, 0.02) << c.what;
    EXPECT_NEAR(got.b, c.want.b, 0.02) << c.what;
  }
  Device::Reset();
}

}  // namespace
}  // namespace quill
