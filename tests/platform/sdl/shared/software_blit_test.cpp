#include <gtest/gtest.h>

#include <limits>

#include <algorithm>

#include <SDL.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/sdl/shared/software_batch.hpp"
#include "platform/sdl/shared/software_blit.hpp"

namespace quill::blit {
namespace {

struct Pixels {
  int width, height;
  std::vector<uint32_t> data;
  Pixels(int w, int h, uint32_t fill = 0) : width(w), height(h), data(size_t(w) * h, fill) {}
  Target target() { return {data.data(), width * 4, width, height}; }
  Image image() const { return {data.data(), width * 4, width, height}; }
  uint32_t at(int x, int y) const { return data[size_t(y) * width + x]; }
};

// Noise with every kind of alpha the fast paths tell apart: none, full and partial, in runs
// (so whole groups of four are transparent or opaque too) and mixed.
Pixels Noise(int w, int h, unsigned seed) {
  Pixels p(w, h);
  std::mt19937 rng(seed);
  for (size_t i = 0; i < p.data.size(); ++i) {
    const unsigned kind = (i / 8 + rng() % 2) % 4;
    const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : rng() & 0xFF;
    p.data[i] = a << 24 | (rng() & 0xFFFFFF);
  }
  return p;
}

// Runs body with the widest vector code and again without it (the same where there is none).
template <typename F>
void BothWidths(F body) {
  for (bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "widest vectors" : "SSE2 only");
    const bool was = detail::SetWideVectors(wide);
    body();
    detail::SetWideVectors(was);
  }
}

TEST(SoftwareBlitTest, VectorRowsMatchThePlainOnes) {
  BothWidths([] {
    const Mode modes[] = {Mode::Copy, Mode::Blend, Mode::Add, Mode::Multiply, Mode::Premultiplied};
    const uint32_t mods[] = {kWhite, 0xFF80B3FF, 0x73FFFFFF, 0x40102030};
    for (Mode mode : modes) {
      for (uint32_t mod : mods) {
        SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " mod " << std::hex << mod);
        const Pixels src = Noise(203, 1, 1), dst = Noise(203, 1, 2);
        Pixels vector = dst, plain = dst;
        detail::Row(vector.data.data(), src.data.data(), src.width, mod, mode);
        detail::RowScalar(plain.data.data(), src.data.data(), src.width, mod, mode);
        for (int x = 0; x < src.width; ++x)
          ASSERT_EQ(vector.at(x, 0), plain.at(x, 0)) << "pixel " << x;
      }
    }
  });
}

TEST(SoftwareBlitTest, ModesGiveTheBlendFormulas) {
  struct Case {
    Mode mode;
    uint32_t src, dst, mod, want;
  };
  const Case cases[] = {
      // half-transparent red over opaque blue: half of each, alpha made full
      {Mode::Blend, 0x80FF0000, 0xFF0000FF, kWhite, 0xFF80007F},
      // over a transparent target the alpha adds up: 128 + 0
      {Mode::Blend, 0x80FF0000, 0x00000000, kWhite, 0x80800000},
      // the colour's alpha halves the picture's
      {Mode::Blend, 0xFFFF0000, 0xFF000000, 0x80FFFFFF, 0xFF800000},
      {Mode::Copy, 0x12345678, 0xFFFFFFFF, kWhite, 0x12345678},
      {Mode::Copy, 0xFF808080, 0, 0xFF80FF00, 0xFF408000},
      // light added by its alpha, capped, the target's alpha kept
      {Mode::Add, 0x80FF4020, 0x40F01010, kWhite, 0x40FF3020},
      // the target darkened by the picture where it is opaque, untouched where it is clear
      {Mode::Multiply, 0xFF808080, 0xFFFF4020, kWhite, 0xFF802010},
      {Mode::Multiply, 0x00000000, 0xFFFF4020, kWhite, 0xFFFF4020},
      // half-transparent red blended onto a clear picture (0x80800000), then onto blue: as the
      // straight blend above
      {Mode::Premultiplied, 0x80800000, 0xFF0000FF, kWhite, 0xFF80007F},
      {Mode::Premultiplied, 0x00000000, 0xFF0000FF, kWhite, 0xFF0000FF},
  };
  for (const Case& c : cases) {
    for (int n : {1, 4}) {  // the plain path and the vector one
      std::vector<uint32_t> src(size_t(n), c.src), dst(size_t(n), c.dst);
      detail::Row(dst.data(), src.data(), n, c.mod, c.mode);
      EXPECT_EQ(dst[0], c.want) << "mode " << int(c.mode) << " n " << n << std::hex << " got "
                                << dst[0] << " want " << c.want;
    }
  }
}

// SDL_SoftStretchLinear of the whole picture into a fresh surface.
Pixels SdlStretch(const Pixels& src, int w, int h) {
  Pixels out(w, h);
  SDL_Surface* from =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(src.data.data()), src.width,
                                         src.height, 32, src.width * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.data.data(), w, h, 32, w * 4,
                                                       SDL_PIXELFORMAT_ARGB8888);
  EXPECT_EQ(SDL_SoftStretchLinear(from, nullptr, to, nullptr), 0) << SDL_GetError();
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
  return out;
}

TEST(SoftwareBlitTest, StretchSamplesWhereSdlDoes) {
  BothWidths([] {
    struct Size {
      int sw, sh, dw, dh;
    };
    const Size sizes[] = {
        {60, 40, 120, 80},   // twice the size
        {24, 22, 48, 40},    // a nine-slice edge, stretched unevenly
        {50, 30, 173, 91},   // enlarged by no whole factor
        {128, 128, 79, 79},  // shrunk
        {200, 7, 61, 33},    // shrunk across, enlarged down
        {7, 200, 33, 61},    // enlarged across, shrunk down (source rows skipped)
        {3, 3, 1000, 2},     // a few pixels across a whole screen
        {1, 9, 40, 30},      // a single column
        {9, 1, 30, 40},      // a single row
        {2, 2, 301, 5},
    };
    for (const Size& s : sizes) {
      SCOPED_TRACE(testing::Message() << s.sw << "x" << s.sh << " -> " << s.dw << "x" << s.dh);
      const Pixels src = Noise(s.sw, s.sh, 3);
      const Pixels want = SdlStretch(src, s.dw, s.dh);
      Pixels got(s.dw, s.dh);
      const Box all{0, 0, s.dw, s.dh};
      Draw(got.target(), all, all, src.image(), {0, 0, s.sw, s.sh}, kWhite, Mode::Copy);
      for (int y = 0; y < s.dh; ++y) {
        for (int x = 0; x < s.dw; ++x)
          ASSERT_EQ(got.at(x, y), want.at(x, y)) << "at " << x << "," << y;
      }
    }
  });
}

TEST(SoftwareBlitTest, ClippedOrOffTheEdgeDrawsArePartsOfTheWholeOne) {
  const Pixels src = Noise(37, 23, 4);
  const Box to{-15, -9, 100, 70};  // reaching past the target's top-left
  const Box from{3, 2, 33, 21};    // a part of the picture: sampling stays inside it
  Pixels whole(90, 60, 0xFF000000);
  Draw(whole.target(), {-100, -100, 200, 200}, to, src.image(), from, 0xC0FFE0C0, Mode::Blend);
  const Box clips[] = {{10, 5, 47, 33}, {0, 0, 90, 1}, {89, 0, 90, 60}, {-5, 50, 200, 200}};
  for (const Box& clip : clips) {
    Pixels part(90, 60, 0xFF000000);
    Draw(part.target(), clip, to, src.image(), from, 0xC0FFE0C0, Mode::Blend);
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 90; ++x) {
        const bool inside = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
        ASSERT_EQ(part.at(x, y), inside ? whole.at(x, y) : 0xFF000000u)
            << "clip " << clip.x0 << "," << clip.y0 << " at " << x << "," << y;
      }
    }
  }
}

// SDL's software renderer drawing one quad as geometry onto a clear 80 x 70 surface.
Pixels SdlTurned(const Pixels* picture, const Corner corners[4], SDL_Color colour, Box clip) {
  Pixels out(80, 70);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      out.data.data(), out.width, out.height, 32, out.width * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* texture = nullptr;
  if (picture) {
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                picture->width, picture->height);
    SDL_UpdateTexture(texture, nullptr, picture->data.data(), picture->width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  } else {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  const SDL_Rect r{clip.x0, clip.y0, clip.width(), clip.height()};
  SDL_RenderSetClipRect(renderer, &r);
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i)
    v[i] = {{corners[i].x, corners[i].y}, colour, {corners[i].u, corners[i].v}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  EXPECT_EQ(SDL_RenderGeometry(renderer, texture, v, 4, indices, 6), 0) << SDL_GetError();
  SDL_RenderFlush(renderer);
  if (texture) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return out;
}

TEST(SoftwareBlitTest, TurnedQuadsCoverAndSampleWhatSdlGeometryDoes) {
  const Pixels picture = Noise(23, 31, 7);
  struct Case {
    const char* what;
    float angle, scale;
    SDL_Color colour;
    Box clip;
    bool textured;
  };
  const Box all{0, 0, 80, 70};
  const Case cases[] = {
      {"a little turned", 0.12f, 1.4f, {255, 255, 255, 255}, all, true},
      {"turned the other way, tinted", -0.7f, 1.0f, {200, 120, 255, 255}, all, true},
      {"upside down, faded", 3.0f, 2.1f, {255, 255, 255, 140}, all, true},
      {"cut by the clip", 0.9f, 2.5f, {255, 255, 255, 255}, {20, 10, 47, 52}, true},
      {"reaching off the top-left", 0.4f, 3.5f, {255, 255, 255, 255}, all, true},
      {"a colour only", 0.5f, 1.7f, {40, 200, 90, 180}, all, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Corners of the picture turned by angle about a centre, counter-clockwise from the one
    // showing the picture's bottom-left, as the device passes them.
    const float cx = c.clip.x0 == 20 ? 40 : (c.scale > 3 ? 10 : 40), cy = 35;
    const float hw = 11.5f * c.scale, hh = 15.5f * c.scale;
    const float co = std::cos(c.angle), si = std::sin(c.angle);
    const float xs[4] = {-hw, hw, hw, -hw}, ys[4] = {hh, hh, -hh, -hh};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
    Corner corners[4];
    for (int i = 0; i < 4; ++i)
      corners[i] = {cx + xs[i] * co - ys[i] * si, cy + xs[i] * si + ys[i] * co, us[i], vs[i]};
    const Pixels want = SdlTurned(c.textured ? &picture : nullptr, corners, c.colour, c.clip);
    std::vector<uint32_t> out;
    Box at;
    const Image image = picture.image();
    const uint32_t colour = uint32_t(c.colour.a) << 24 | uint32_t(c.colour.r) << 16 |
                            uint32_t(c.colour.g) << 8 | c.colour.b;
    ASSERT_TRUE(TurnedQuad(c.textured ? &image : nullptr, corners, colour, c.clip, out, at));
    int covered = 0;
    for (int y = 0; y < 70; ++y) {
      for (int x = 0; x < 80; ++x) {
        const bool inside = x >= at.x0 && x < at.x1 && y >= at.y0 && y < at.y1;
        const uint32_t got = inside ? out[size_t(y - at.y0) * at.width() + (x - at.x0)] : 0;
        covered += got != 0;
        if (c.textured) {
          ASSERT_EQ(got, want.at(x, y)) << "at " << x << "," << y;
        } else {
          // SDL lays a filled triangle on through a blitter of its own that rounds otherwise.
          for (int shift = 0; shift < 32; shift += 8) {
            ASSERT_NEAR(int(got >> shift & 255), int(want.at(x, y) >> shift & 255), 1)
                << "at " << x << "," << y;
          }
        }
      }
    }
    EXPECT_GT(covered, 100);
  }
}

// A quad whose corners lie far off the target (a view zoomed on a point 1e30 away) still covers
// what it covers, turned or not; one with a corner that is not a number shows nothing.
TEST(SoftwareBlitTest, TurnedQuadsWithCornersFarOffTheTargetStillCoverIt) {
  const Box clip{0, 0, 40, 30};
  const float far[] = {1e7f, 1e12f, 1e30f, 3e38f};
  for (const float f : far) {
    SCOPED_TRACE(f);
    // A diamond about the target's middle, each corner f away.
    const Corner corners[4] = {
        {20, 15 - f, 0, 1}, {20 + f, 15, 1, 1}, {20, 15 + f, 1, 0}, {20 - f, 15, 0, 0}};
    std::vector<uint32_t> out;
    Box at;
    ASSERT_TRUE(TurnedQuad(nullptr, corners, 0xFFFFFFFFu, clip, out, at));
    EXPECT_EQ(at.x0, 0);
    EXPECT_EQ(at.y0, 0);
    EXPECT_EQ(at.x1, 40);
    EXPECT_EQ(at.y1, 30);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0xFFFFFFFFu), 40 * 30);
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Corner broken[4] = {{0, 0, 0, 1}, {nan, 0, 1, 1}, {40, 30, 1, 0}, {0, 30, 0, 0}};
  std::vector<uint32_t> out;
  Box at;
  EXPECT_FALSE(TurnedQuad(nullptr, broken, 0xFFFFFFFFu, clip, out, at));
}

TEST(SoftwareBlitTest, BatchDrawsInBandsWhatDrawingInTurnDraws) {
  const Pixels a = Noise(40, 30, 5), b = Noise(64, 64, 6);
  const int w = 120, h = 150;  // several bands, the last one short
  const Box screen{0, 0, w, h};
  struct Step {
    int kind;  // 0 fill, 1 blended fill, 2 draw
    Box clip, to;
    const Pixels* image;
    Box from;
    uint32_t colour;
    Mode mode;
  };
  const Step steps[] = {
      {0, screen, screen, nullptr, {}, 0xFF102030, Mode::Copy},
      {2, screen, {5, 7, 85, 67}, &a, {0, 0, 40, 30}, kWhite, Mode::Blend},
      // a copy over the full width of some bands: what lies under it there is skipped
      {2, screen, {-3, 40, 130, 110}, &b, {0, 0, 64, 64}, kWhite, Mode::Copy},
      {1, {0, 30, 60, 150}, {10, 20, 110, 140}, nullptr, {}, 0x80FF8000, Mode::Blend},
      {2, {20, 0, 100, 100}, {0, 60, 64, 124}, &b, {0, 0, 64, 64}, 0xFF8080FF, Mode::Add},
      {2, screen, {30, 100, 70, 130}, &a, {0, 0, 40, 30}, kWhite, Mode::Multiply},
      {0, {0, 145, 120, 150}, screen, nullptr, {}, 0xFFFFFFFF, Mode::Copy},
  };
  Pixels inTurn(w, h, 0xFFABCDEF), banded(w, h, 0xFFABCDEF);
  Batch batch;
  for (const Step& s : steps) {
    switch (s.kind) {
      case 0:
        Fill(inTurn.target(), s.clip, s.to, s.colour);
        batch.Fill(s.clip, s.to, s.colour, false);
        break;
      case 1:
        FillBlend(inTurn.target(), s.clip, s.to, s.colour);
        batch.Fill(s.clip, s.to, s.colour, true);
        break;
      default:
        Draw(inTurn.target(), s.clip, s.to, s.image->image(), s.from, s.colour, s.mode);
        batch.Draw(s.clip, s.to, s.image->image(), s.from, s.colour, s.mode);
    }
  }
  // The copy covers the whole band of rows 64 to 96 alone: under it the first fill's 120 x 32
  // pixels and the first draw's 80 x 3 (its rows 64 to 67) are never drawn, and said so.
  EXPECT_EQ(batch.Run(banded.target()), 120 * 32 + 80 * 3);
  EXPECT_TRUE(batch.empty());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      ASSERT_EQ(banded.at(x, y), inTurn.at(x, y)) << "at " << x << "," << y;
  }
}

}  // namespace
}  // namespace quill::blit
