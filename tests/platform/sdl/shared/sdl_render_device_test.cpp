#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <utility>

#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/headless/software_renderer.hpp"

namespace quill {
namespace {

// A w x h texture whose pixel (x, y) is colour(x, y) as 0xRRGGBBAA.
template <typename F>
std::shared_ptr<Texture> Pattern(int w, int h, F colour) {
  std::vector<uint8_t> px(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t c = colour(x, y);
      uint8_t* p = &px[(size_t(y) * w + x) * 4];
      p[0] = uint8_t(c >> 24), p[1] = uint8_t(c >> 16), p[2] = uint8_t(c >> 8), p[3] = uint8_t(c);
    }
  }
  return std::make_shared<Texture>(w, h, std::move(px), "pattern");
}

Color FromRgba(uint32_t c) {
  return {float(c >> 24 & 255) / 255, float(c >> 16 & 255) / 255, float(c >> 8 & 255) / 255,
          float(c & 255) / 255};
}

Quad Box(float x0, float y0, float x1, float y1) {
  return {Vector2{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

constexpr uint32_t kRed = 0xFF0000FF, kBlue = 0x0000FFFF, kWhite = 0xFFFFFFFF;

// The device straight, on a 100 x 100 target cleared white each frame.
struct SdlRenderDeviceTest : ::testing::Test {
  void SetUp() override {
    Device::Reset();
    Device::SetScreenSize(100, 100);
    ASSERT_TRUE(renderer.Init(std::filesystem::path(QUILLMERE_ASSET_DIR) / "fonts"));
  }
  void TearDown() override { Device::Reset(); }
  SdlRenderDevice& device() { return renderer.device(); }
  template <typename F>
  void Frame(F draw) {
    device().BeginFrame(100, 100);
    device().SetClip(std::nullopt);
    device().Clear(Color::White());
    draw();
    device().EndFrame();
  }
  void Expect(int x, int y, Color want, const std::string& what, float slack = 0.01f) {
    const Color got = renderer.PixelAt(x, y);
    EXPECT_NEAR(got.r, want.r, slack) << what << " at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, slack) << what << " at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, slack) << what << " at " << x << "," << y;
  }
  SoftwareRenderer renderer;
};

// The software renderer's upload is the picture's only copy; it comes back when the renderer
// goes, and a texture that asked to keep its pixels keeps them.
TEST_F(SdlRenderDeviceTest, APictureIsHeldOnceAndGivenBackWhenTheRendererGoes) {
  auto given = Pattern(8, 4, [](int x, int y) { return (x + y) % 2 ? kRed : 0x00FF0080u; });
  auto kept = Pattern(8, 4, [](int, int) { return kBlue; });
  kept->KeepPixels();
  const std::vector<uint8_t> original = given->pixels();
  Frame([&] {
    device().DrawQuad(given.get(), {0, 0, 8, 4}, Box(10, 10, 18, 14), Color::White(),
                      BlendMode::Standard);
    device().DrawQuad(kept.get(), {0, 0, 8, 4}, Box(30, 10, 38, 14), Color::White(),
                      BlendMode::Standard);
  });
  EXPECT_FALSE(given->hasPixels());
  EXPECT_TRUE(kept->hasPixels());
  EXPECT_EQ(device().textureBytes(), 2u * 8 * 4 * 4);
  device().SetRenderer(nullptr);
  ASSERT_TRUE(given->hasPixels());
  EXPECT_EQ(given->pixels(), original);
}

// Every way an upright or turned quad is drawn against the colours it must leave.
TEST_F(SdlRenderDeviceTest, QuadsDrawTheirPixelsWhicheverPathTheyTake) {
  // 2 x 2 blocks of one colour, so stretching by two keeps each block's middle exact.
  auto blocks = Pattern(8, 8, [](int x, int y) { return ((x / 2) + (y / 2)) % 2 ? kRed : kBlue; });
  auto halfRed = Pattern(4, 4, [](int, int) { return 0xFF000080u; });
  auto leftRed = Pattern(4, 4, [](int x, int) { return x < 2 ? kRed : kBlue; });
  auto solid = Pattern(4, 4, [](int, int) { return kRed; });
  Frame([&] {
    // Copied as it is: opaque, same size.
    device().DrawQuad(blocks.get(), {0, 0, 8, 8}, Box(2, 90, 10, 98), Color::White(),
                      BlendMode::Standard);
    // Blended: half-transparent red over white.
    device().DrawQuad(halfRed.get(), {0, 0, 4, 4}, Box(20, 90, 24, 94), Color::White(),
                      BlendMode::Standard);
    // Tinted opaque picture keeps blending with its tint's alpha.
    device().DrawQuad(solid.get(), {0, 0, 4, 4}, Box(30, 90, 34, 94), {1, 1, 1, 0.5f},
                      BlendMode::Standard);
    // Mirrored left to right.
    device().DrawQuad(leftRed.get(), {0, 0, 4, 4}, {Vector2{44, 90}, {40, 90}, {40, 94}, {44, 94}},
                      Color::White(), BlendMode::Standard);
    // Stretched twice over, reaching past the left and bottom edges: cut to the clip.
    device().SetClip(PixelRect{0, 0, 50, 50});
    device().DrawQuad(blocks.get(), {0, 0, 8, 8}, Box(-4, -4, 12, 12), Color::White(),
                      BlendMode::Standard);
    // A fill and a turned fill.
    device().SetClip(std::nullopt);
    device().DrawQuad(nullptr, {}, Box(60, 60, 70, 70), FromRgba(kBlue), BlendMode::Standard);
    device().DrawQuad(nullptr, {}, {Vector2{85, 70}, {95, 80}, {85, 90}, {75, 80}}, FromRgba(kRed),
                      BlendMode::Standard);
  });
  const Color red = FromRgba(kRed), blue = FromRgba(kBlue), white = FromRgba(kWhite);
  const struct {
    int x, y;
    Color want;
    const char* what;
  } checks[] = {
      {2, 97, blue, "copied, top-left block"},
      {4, 97, red, "copied, next block"},
      {22, 92, {1, 0.5f, 0.5f}, "half red over white"},
      {32, 92, {1, 0.5f, 0.5f}, "tinted half"},
      {40, 92, blue, "mirrored: blue now left"},
      {43, 92, red, "mirrored: red now right"},
      // Stretched by two from x = -4 (origin lower left): source column 2 starts at x = 0,
      // rows count from the top, so y 0..4 shows the source's bottom rows 6..7.
      {1, 1, red, "stretched, cut at the corner"},
      {5, 1, blue, "stretched, next block"},
      {5, 5, red, "stretched, next row"},
      {65, 65, blue, "fill"},
      {85, 80, red, "turned fill's middle"},
      {76, 72, white, "outside the turned fill"},
  };
  for (const auto& c : checks)
    Expect(c.x, c.y, c.want, c.what, c.want == Color{1, 0.5f, 0.5f} ? 0.02f : 0.01f);
}

// Quads reaching 1e30 pixels off the target (a view zoomed on a far point) still cover what they
// cover, upright or turned; a quad with a corner that is not a number draws nothing.
TEST_F(SdlRenderDeviceTest, QuadsFarOffTheTargetStillCoverIt) {
  auto solid = Pattern(4, 4, [](int, int) { return kBlue; });
  const float f = 1e30f, nan = std::numeric_limits<float>::quiet_NaN();
  const Color red = FromRgba(kRed), blue = FromRgba(kBlue);
  Frame([&] {
    device().DrawQuad(solid.get(), {0, 0, 4, 4}, Box(-f, -f, 50, f), Color::White(),
                      BlendMode::Standard);
    device().DrawQuad(nullptr, {}, Box(50, -f, f, f), FromRgba(kRed), BlendMode::Standard);
    device().DrawQuad(nullptr, {}, Box(nan, 0, 100, 100), FromRgba(kRed), BlendMode::Standard);
  });
  Expect(0, 0, blue, "far upright picture");
  Expect(49, 99, blue, "far upright picture, under the broken quad");
  Expect(50, 0, red, "far upright fill");
  Expect(99, 99, red, "far upright fill");
  Frame([&] {
    device().DrawQuad(nullptr, {}, {Vector2{50, 50 - f}, {50 + f, 50}, {50, 50 + f}, {50 - f, 50}},
                      FromRgba(kRed), BlendMode::Standard);
  });
  for (const auto& [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}, {50, 50}})
    Expect(x, y, red, "far turned fill");
}

// A label is drawn into one texture in its colour once, then copied whole every frame; a new
// colour is a new texture, and the texture shows the colour exactly where the ink is solid.
TEST_F(SdlRenderDeviceTest, TextIsRenderedOncePerChangeInItsColour) {
  TextRun run;
  run.text = "Wide words";
  run.box = {5, 40, 90, 40};
  run.fontSize = 30;
  run.color = {0.2f, 0.4f, 0.6f, 1};
  size_t bytes = 0;
  for (int frame = 0; frame < 3; ++frame) {
    Frame([&] { device().DrawText(run); });
    EXPECT_EQ(device().drawCalls(), 2) << "the clear and one copy of the whole run";
    if (frame == 0) bytes = device().textBytes();
    EXPECT_EQ(device().textBytes(), bytes) << "nothing rendered again";
  }
  EXPECT_GT(bytes, 0u);
  // The darkest pixel of the box is solid ink: the run's colour.
  float darkest = 3;
  Color ink;
  for (int y = 40; y < 80; ++y) {
    for (int x = 5; x < 95; ++x) {
      const Color c = renderer.PixelAt(x, y);
      if (c.r + c.g + c.b < darkest) darkest = c.r + c.g + c.b, ink = c;
    }
  }
  EXPECT_NEAR(ink.r, 0.2f, 0.01f);
  EXPECT_NEAR(ink.g, 0.4f, 0.01f);
  EXPECT_NEAR(ink.b, 0.6f, 0.01f);
  run.color = {1, 0, 0, 1};
  Frame([&] { device().DrawText(run); });
  EXPECT_GT(device().textBytes(), bytes) << "a second texture for the second colour";
}

// A picture larger than the screen in two views, as a level's layers are: a zoom passing a new
// size every frame makes no copies, a size held makes one for both views and draws what the
// stretch drew, a slow zoom stays inside the budget, and the copies go with the picture.
TEST_F(SdlRenderDeviceTest, ShrunkCopiesStayWithinTheirBudgetAndGoWithThePicture) {
  auto picture = Pattern(160, 160, [](int x, int y) {
    return uint32_t(x * 37 + y * 11) << 24 | uint32_t(x * 5) << 16 | uint32_t(y * 3) << 8 | 255;
  });
  // A frame like the one before draws nothing again; these must draw every time they are asked.
  device().SetPartialRedraw(false);
  auto frame = [&](int size) {
    Frame([&] {
      for (float bottom : {0.0f, 50.0f}) {
        device().DrawQuad(picture.get(), {0, 0, 160, 160},
                          Box(0, bottom, float(size), bottom + float(size)), Color::White(),
                          BlendMode::Standard);
      }
    });
  };
  auto screen = [&] {
    const SDL_Surface* s = renderer.surface();
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    return std::vector<uint8_t>(p, p + size_t(s->pitch) * s->h);
  };
  for (int size = 90; size >= 40; --size) {
    frame(size);
    ASSERT_EQ(device().shrunkCopies().count(), 0u) << "a size passed through, at " << size;
  }
  frame(40);
  frame(40);
  EXPECT_EQ(device().shrunkCopies().count(), 1u) << "one copy for both views";
  const std::vector<uint8_t> fromCopy = screen();
  device().SetShrunkBudget(1);  // nothing fits: stretched in the draw
  frame(40);
  EXPECT_EQ(device().shrunkCopies().count(), 0u);
  EXPECT_EQ(screen(), fromCopy) << "the copy shows what the stretch shows";

  const size_t budget = 3 * 60 * 60 * 4;
  device().SetShrunkBudget(budget);
  for (int size = 40; size <= 80; ++size) {
    frame(size);
    frame(size);
    ASSERT_LE(device().shrunkCopies().bytes(), budget) << "at " << size;
  }
  EXPECT_GT(device().shrunkCopies().count(), 0u);
  picture.reset();
  frame(80);
  EXPECT_EQ(device().shrunkCopies().count(), 0u);
  EXPECT_EQ(device().shrunkCopies().bytes(), 0u);
  EXPECT_EQ(device().cachedTextureCount(), 0u) << "the upload went at once too";
}

// One clear a frame when a camera clears the whole screen anyway; the screen's own clear
// where cameras leave some of it bare.
TEST_F(SdlRenderDeviceTest, TheScreenIsClearedOnceWhenACameraCoversIt) {
  Engine engine;
  renderer.Attach(engine);
  Camera* camera = SceneObject::Create("Camera")->AddComponent<Camera>();
  camera->backgroundColor = FromRgba(kBlue);
  engine.Tick(1.0f / 60);
  EXPECT_EQ(renderer.renderer()->lastDrawCalls(), 1);
  Expect(50, 50, FromRgba(kBlue), "the camera's clear");
  camera->SetRect({0, 0, 0.5f, 1});
  engine.Tick(1.0f / 60);
  EXPECT_EQ(renderer.renderer()->lastDrawCalls(), 2);
  Expect(75, 50, Color::Black(), "the screen's clear beside the camera");
}

// Frames drawn only where they changed against the same frames drawn whole by a second
// device, byte for byte: pictures moving, turning and stretched, a clip changing, a text
// changing, and a picture whose pixels change under the very same draw (its generation).
TEST_F(SdlRenderDeviceTest, FramesDrawnInPartMatchFramesDrawnWhole) {
  SoftwareRenderer whole;
  ASSERT_TRUE(whole.Init(std::filesystem::path(QUILLMERE_ASSET_DIR) / "fonts"));
  whole.device().SetPartialRedraw(false);
  // Both devices upload the same pictures.
  auto back = Pattern(100, 100, [](int x, int y) {
    return uint32_t(x * 2) << 24 | uint32_t(y * 2) << 16 | uint32_t(x + y) << 8 | 255;
  });
  auto sprite = Pattern(10, 10, [](int x, int y) { return (x + y) % 3 ? kRed : 0x00FF0080u; });
  auto swatch = Pattern(10, 10, [](int, int) { return kBlue; });
  for (auto* t : {back.get(), sprite.get(), swatch.get()})
    t->KeepPixels();
  TextRun run;
  run.box = {5, 5, 90, 30};
  run.fontSize = 20;
  auto draw = [&](SdlRenderDevice& d, int frame) {
    d.BeginFrame(100, 100);
    d.SetClip(std::nullopt);
    d.Clear(Color::White());
    d.DrawQuad(back.get(), {0, 0, 100, 100}, Box(0, 0, 100, 100), Color::White(),
               BlendMode::Standard);
    const float x = float(std::min(frame, 6) * 7);
    d.DrawQuad(sprite.get(), {0, 0, 10, 10}, Box(x, 50, x + 15, 65), Color::White(),
               BlendMode::Standard);
    const float turn = 0.3f * float(std::min(frame, 4));
    const Vector2 c{70, 70};
    Quad turned;
    for (int i = 0; i < 4; ++i) {
      const float a = turn + float(i) * 1.5708f;
      turned[size_t(i)] = {c.x + 12 * std::cos(a), c.y + 12 * std::sin(a)};
    }
    d.DrawQuad(sprite.get(), {0, 0, 10, 10}, turned, {1, 1, 1, 0.8f}, BlendMode::Standard);
    d.SetClip(PixelRect{0, 0, frame == 7 ? 40 : 60, 100});
    d.DrawQuad(swatch.get(), {0, 0, 10, 10}, Box(30, 80, 50, 95), Color::White(),
               BlendMode::Standard);
    d.SetClip(std::nullopt);
    run.text = frame < 5 ? "0:59" : "0:58";
    d.DrawText(run);
    d.EndFrame();
  };
  auto pixels = [](const SoftwareRenderer& r) {
    const SDL_Surface* s = r.surface();
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    return std::vector<uint8_t>(p, p + size_t(s->pitch) * s->h);
  };
  for (int frame = 0; frame < 12; ++frame) {
    if (frame == 9) {
      // Recoloured under the same draw.
      std::vector<uint8_t> red(10 * 10 * 4);
      for (size_t i = 0; i < red.size(); i += 4)
        red[i] = 255, red[i + 3] = 255;
      ASSERT_TRUE(swatch->ReplacePixels(std::move(red)));
    }
    draw(device(), frame);
    draw(whole.device(), frame);
    ASSERT_EQ(pixels(renderer), pixels(whole)) << "frame " << frame;
    const int64_t redrawn = device().pixelsRedrawn();
    if (frame == 0) {
      EXPECT_EQ(redrawn, 100 * 100) << "nothing to draw over";
    } else if (frame >= 10) {
      EXPECT_EQ(redrawn, 0) << "the same frame as the one before";
    } else {
      EXPECT_LT(redrawn, 100 * 100 / 2) << "frame " << frame;
    }
  }
  Expect(35, 85, FromRgba(kRed), "the recoloured swatch");
  EXPECT_EQ(device().framesInPart(), 11);
}
}  // namespace
}  // namespace quill
