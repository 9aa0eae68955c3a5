#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// Labels that change every frame (a clock, a title growing) are let go, oldest first, once the
// text pictures pass their budget; what the frame draws is kept even over it, and a label let go
// comes back with the same pixels when it is drawn again.
TEST_F(SdlRenderDeviceTest, TextPicturesStayWithinTheirBudget) {
  auto label = [](const char* text, float y) {
    TextRun run;
    run.text = text;
    run.box = {5, y, 90, 30};
    run.fontSize = 24;
    run.color = {0.1f, 0.2f, 0.3f, 1};
    return run;
  };
  const TextRun first = label("0:45", 60), second = label("0:44", 20);
  Frame([&] { device().DrawText(first); });
  const size_t one = device().textBytes();
  ASSERT_GT(one, 0u);
  std::vector<Color> firstPixels;
  for (int x = 5; x < 95; ++x)
    firstPixels.push_back(renderer.PixelAt(x, 75));
  device().SetTextBudget(one + one / 2);
  Frame([&] { device().DrawText(first), device().DrawText(second); });
  EXPECT_GE(device().textBytes(), 2 * one - one / 4) << "both drawn this frame, both kept";
  Frame([&] { device().DrawText(second); });
  Frame([&] { device().DrawText(label("0:43", 20)); });
  EXPECT_LE(device().textBytes(), one + one / 2) << "the older labels went";
  for (int i = 0; i < 40; ++i) {
    const std::string clock = "0:" + std::to_string(10 + i);
    Frame([&] { device().DrawText(label(clock.c_str(), 20)); });
    ASSERT_LE(device().textBytes(), one + one / 2) << "a clock ticking, at " << clock;
  }
  Frame([&] { device().DrawText(first); });
  for (int x = 5; x < 95; ++x)
    Expect(x, 75, firstPixels[size_t(x - 5)], "the label drawn again");
}

// The pictures of a frame's turned quads are not held once a frame draws none, and drawing one
// again draws what it drew before.
TEST_F(SdlRenderDeviceTest, TurnedQuadPicturesGoWithTheFramesThatDrewThem) {
  auto sprite = Pattern(40, 40, [](int x, int y) { return (x / 10 + y / 10) % 2 ? kRed : kBlue; });
  auto screen = [&] {
    const SDL_Surface* s = renderer.surface();
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    return std::vector<uint8_t>(p, p + size_t(s->pitch) * s->h);
  };
  const Quad turned = {Vector2{50, 5}, {95, 50}, {50, 95}, {5, 50}};
  auto spin = [&] {
    device().DrawQuad(sprite.get(), {0, 0, 40, 40}, turned, Color::White(), BlendMode::Standard);
  };
  device().SetPartialRedraw(false);
  Frame(spin);
  const std::vector<uint8_t> spun = screen();
  EXPECT_GT(device().turnedBytes(), 0u) << "held for the next frame like it";
  Frame([] {});
  EXPECT_EQ(device().turnedBytes(), 0u) << "a quiet frame holds no turned pictures";
  Frame(spin);
  EXPECT_EQ(screen(), spun);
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
// changing, and a picture and an offscreen picture whose pixels change under the very same
// draw (their generations).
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
    // An offscreen picture drawn again with other pixels, laid on by the same draw.
    if (frame == 0 || frame == 7) {
      ASSERT_TRUE(d.BeginTarget(1, PixelRect{60, 0, 30, 30}));
      d.SetClip(PixelRect{60, 0, 30, 30});
      d.Clear(frame == 0 ? FromRgba(kBlue) : Color{0, 1, 0, 1});
      ASSERT_TRUE(d.EndTarget());
      d.SetClip(std::nullopt);
    }
    ASSERT_TRUE(d.DrawTarget(1));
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
  Expect(75, 15, {0, 1, 0, 1}, "the offscreen picture drawn again");
  EXPECT_EQ(device().framesInPart(), 11);
}
}  // namespace
}  // namespace quill

namespace quill {
namespace {

constexpr PixelRect kPictureArea{13, 21, 60, 50};
constexpr PixelRect kSecondArea{5, 75, 90, 20};

std::shared_ptr<Texture> Gradient() {
  return Pattern(40, 30, [](int x, int y) {
    return uint32_t(x * 6) << 24 | uint32_t(y * 8) << 16 | uint32_t((x ^ y) * 5) << 8 | 255u;
  });
}
std::shared_ptr<Texture> Veiled() {
  return Pattern(16, 16, [](int x, int y) { return (x + y) % 3 ? 0x20A04090u : kRed; });
}

// A frame of 100 x 100 cleared white with draws over kPictureArea taking every path a draw can
// take: copied, stretched from an edge that rounds at a half, blended, mirrored, filled, turned
// across the area's edge, text; and a second picture over kSecondArea. Into the offscreen
// pictures 7 and 8, then laid on, when offscreen.
void PictureFrame(SdlRenderDevice& device, const Texture& gradient, const Texture& veiled,
                  bool offscreen) {
  device.BeginFrame(100, 100);
  device.SetClip(std::nullopt);
  device.Clear(Color::White());
  if (offscreen) {
    ASSERT_TRUE(device.BeginTarget(7, kPictureArea));
  }
  device.SetClip(kPictureArea);
  device.Clear({0.3f, 0.6f, 0.2f, 1});
  // Its left edge at 12.5 rounds to 13 on the output, where the picture starts.
  device.DrawQuad(&gradient, {0, 0, 40, 30}, Box(12.5f, 18.25f, 44.75f, 60), Color::White(),
                  BlendMode::Standard);
  device.DrawQuad(&veiled, {0, 0, 16, 16}, Box(40, 30, 71.5f, 61.5f), {1, 1, 1, 0.7f},
                  BlendMode::Standard);
  device.DrawQuad(&veiled, {2, 2, 10, 10}, {Vector2{60, 25}, {50, 25}, {50, 35}, {60, 35}},
                  Color::White(), BlendMode::Standard);
  device.DrawQuad(nullptr, {}, Box(20, 60, 80, 66), {0, 0, 1, 0.4f}, BlendMode::Standard);
  device.DrawQuad(&gradient, {0, 0, 40, 30},
                  {Vector2{8.6f, 40}, {30, 20.3f}, {50, 42}, {28.4f, 62.7f}}, {1, 1, 1, 0.9f},
                  BlendMode::Standard);
  TextRun run;
  run.text = "Quill";
  run.box = {11.7f, 30, 60, 30};
  run.fontSize = 18;
  run.color = {0.1f, 0.1f, 0.5f, 0.8f};
  device.DrawText(run);
  if (offscreen) {
    ASSERT_TRUE(device.EndTarget());
    device.SetClip(kPictureArea);
    ASSERT_TRUE(device.DrawTarget(7));
    ASSERT_TRUE(device.BeginTarget(8, kSecondArea));
  }
  device.SetClip(kSecondArea);
  device.Clear({0.8f, 0.2f, 0.5f, 1});
  device.DrawQuad(&veiled, {0, 0, 16, 16}, Box(0, 70, 50, 100), Color::White(),
                  BlendMode::Standard);
  device.DrawQuad(&gradient, {5, 5, 20, 20}, Box(60, 78, 90, 93), {1, 1, 1, 0.5f},
                  BlendMode::Standard);
  if (offscreen) {
    ASSERT_TRUE(device.EndTarget());
    device.SetClip(kSecondArea);
    ASSERT_TRUE(device.DrawTarget(8));
  }
  device.EndFrame();
}

size_t Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  size_t n = a.size() == b.size() ? 0 : std::max(a.size(), b.size());
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    n += a[i] != b[i];
  return n;
}

// Offscreen pictures of two parts of the output, laid on it, show the same pixels as the same
// draws made straight; they stay for later frames; a draw only SDL can make (an additive fill)
// spoils it; a new renderer (a resized target) takes it with it.
TEST_F(SdlRenderDeviceTest, AnOffscreenPictureShowsWhatDrawingStraightShows) {
  auto gradient = Gradient(), veiled = Veiled();
  std::vector<uint8_t> straight, composed;
  int w = 0, h = 0;
  PictureFrame(device(), *gradient, *veiled, false);
  ASSERT_TRUE(device().ReadPixels(straight, w, h));
  PictureFrame(device(), *gradient, *veiled, true);
  ASSERT_TRUE(device().ReadPixels(composed, w, h));
  EXPECT_EQ(Differing(straight, composed), 0u);
  Frame([&] {
    device().SetClip(kPictureArea);
    EXPECT_TRUE(device().DrawTarget(7));
    device().SetClip(kSecondArea);
    EXPECT_TRUE(device().DrawTarget(8));
  });
  ASSERT_TRUE(device().ReadPixels(composed, w, h));
  EXPECT_EQ(Differing(straight, composed), 0u) << "kept for the next frame";

  Frame([&] {
    ASSERT_TRUE(device().BeginTarget(7, kPictureArea));
    device().DrawQuad(nullptr, {}, Box(20, 20, 40, 40), {0.2f, 0.2f, 0.2f, 1}, BlendMode::Additive);
    EXPECT_FALSE(device().EndTarget());
    EXPECT_FALSE(device().DrawTarget(7));
  });
  PictureFrame(device(), *gradient, *veiled, true);
  device().BeginFrame(120, 100);
  EXPECT_FALSE(device().DrawTarget(7));
  device().EndFrame();
}

// The same on an accelerated renderer (render to texture), where the machine has one: SDL's
// offscreen display with OpenGL through EGL.
TEST(SdlRenderDeviceGpuTest, AnOffscreenPictureShowsWhatDrawingStraightShows) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window =
      SDL_CreateWindow("gpu", 0, 0, 100, 100, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  SDL_Renderer* gpu =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
             : nullptr;
  SDL_RendererInfo info{};
  if (!gpu || SDL_GetRendererInfo(gpu, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) {
    if (gpu) SDL_DestroyRenderer(gpu);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "no accelerated renderer here: " << SDL_GetError();
  }
  std::vector<uint8_t> straight, composed;
  {
    FontSet fonts;
    fonts.Open(std::filesystem::path(QUILLMERE_ASSET_DIR) / "fonts");
    SdlRenderDevice device(fonts);
    device.SetRenderer(gpu);
    auto gradient = Gradient(), veiled = Veiled();
    int w = 0, h = 0;
    PictureFrame(device, *gradient, *veiled, false);
    EXPECT_TRUE(device.ReadPixels(straight, w, h));
    PictureFrame(device, *gradient, *veiled, true);
    EXPECT_TRUE(device.ReadPixels(composed, w, h));
    device.SetRenderer(nullptr);
  }
  SDL_DestroyRenderer(gpu);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  EXPECT_EQ(Differing(straight, composed), 0u) << info.name;
}

}  // namespace
}  // namespace quill
