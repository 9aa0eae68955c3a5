#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/shared/shrunk_cache.hpp"

namespace quill {
namespace {

constexpr int kSide = 64;

// A kSide x kSide picture of distinct pixels, so a copy made from the wrong place shows.
struct Picture {
  std::vector<uint32_t> pixels;
  Picture() : pixels(size_t(kSide) * kSide) {
    for (size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  }
  blit::Image image() const { return {pixels.data(), kSide * 4, kSide, kSide}; }
};

ShrunkCache::Key At(uint64_t texture, int size) {
  return {texture, 0, {0, 0, kSide, kSide}, size, size};
}

size_t Bytes(int size) {
  return size_t(size) * size * 4;
}

// When a size gets a copy: only once it is asked on two successive frames.
TEST(ShrunkCacheTest, ACopyIsMadeOnlyForASizeAskedOnTwoSuccessiveFrames) {
  const Picture picture;
  // Frames listed as the number of times the size is asked in each; the frame the copy
  // appears in (-1: never).
  const struct {
    const char* what;
    std::vector<int> asks;
    int madeIn;
  } cases[] = {
      {"two views in one frame", {2}, -1},
      {"two views, then a frame without it", {2, 0, 2}, -1},
      {"once a frame, two frames running", {1, 1}, 1},
      {"two views, two frames running", {2, 2}, 1},
      {"asked every other frame", {1, 0, 1, 0, 1}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShrunkCache cache;
    cache.SetBudget(Bytes(kSide) * 4);
    int madeIn = -1;
    for (size_t frame = 0; frame < c.asks.size(); ++frame) {
      for (int i = 0; i < c.asks[frame]; ++i) {
        const blit::Image* copy = cache.Find(At(1, 40), picture.image());
        if (copy && madeIn < 0) madeIn = int(frame);
      }
      cache.EndFrame(30);
    }
    EXPECT_EQ(madeIn, c.madeIn);
    EXPECT_EQ(cache.count(), c.madeIn < 0 ? 0u : 1u);
  }
}

// The copy holds what stretching the picture in the draw would have shown.
TEST(ShrunkCacheTest, TheCopyIsThePictureStretchedToItsSize) {
  const Picture picture;
  ShrunkCache cache;
  cache.SetBudget(Bytes(kSide));
  const ShrunkCache::Key key{7, 0, {8, 4, 56, 60}, 30, 21};
  cache.Find(key, picture.image());
  cache.EndFrame(30);
  const blit::Image* copy = cache.Find(key, picture.image());
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->width, 30);
  ASSERT_EQ(copy->height, 21);
  std::vector<uint32_t> want(30 * 21);
  blit::Draw({want.data(), 30 * 4, 30, 21}, {0, 0, 30, 21}, {0, 0, 30, 21}, picture.image(),
             key.from, blit::kWhite, blit::Mode::Copy);
  for (int y = 0; y < 21; ++y) {
    for (int x = 0; x < 30; ++x)
      ASSERT_EQ(copy->pixels[size_t(y) * copy->pitch / 4 + x], want[size_t(y) * 30 + x])
          << x << "," << y;
  }
}

// A zoom that settles on each size for two frames (the worst a zoom can do) over four layers:
// the copies never exceed the budget, and the size the zoom ends on gets its copies.
TEST(ShrunkCacheTest, AZoomSweepKeepsTheCopiesWithinTheBudget) {
  const Picture picture;
  ShrunkCache cache;
  const size_t budget = Bytes(48) * 3;  // three layers' copies at the largest size
  cache.SetBudget(budget);
  size_t most = 0, made = 0;
  auto frame = [&](int size) {
    for (uint64_t layer = 1; layer <= 4; ++layer) {
      // Two views draw every layer.
      for (int view = 0; view < 2; ++view) {
        if (cache.Find(At(layer, size), picture.image())) ++made;
      }
    }
    most = std::max(most, cache.bytes());
    cache.EndFrame(30);
    most = std::max(most, cache.bytes());
  };
  for (int size = 20; size <= 48; ++size) {
    frame(size);
    frame(size);
  }
  for (int size = 48; size >= 20; --size) {
    frame(size);
    frame(size);
  }
  EXPECT_GT(made, 0u) << "sizes held for two frames got copies";
  EXPECT_LE(most, budget);
  for (int i = 0; i < 3; ++i)
    frame(31);
  EXPECT_GE(cache.count(), 3u) << "the size the zoom stopped at took the place of the passed ones";
  EXPECT_LE(cache.bytes(), budget);
}

// More layers on screen than the budget holds: the copies made stay where they are, the rest
// are stretched in the draw every frame, and nothing is made and thrown away again and again.
TEST(ShrunkCacheTest, CopiesInUseAreNeverTakenForOthers) {
  const Picture picture;
  ShrunkCache cache;
  cache.SetBudget(Bytes(40) * 2);
  std::vector<const uint32_t*> first(4, nullptr);
  for (int frame = 0; frame < 6; ++frame) {
    for (uint64_t layer = 1; layer <= 4; ++layer) {
      const blit::Image* copy = cache.Find(At(layer, 40), picture.image());
      if (frame == 1) first[layer - 1] = copy ? copy->pixels : nullptr;
      if (frame > 1) {
        EXPECT_EQ(copy ? copy->pixels : nullptr, first[layer - 1])
            << "layer " << layer << " frame " << frame;
      }
    }
    cache.EndFrame(30);
  }
  EXPECT_EQ(cache.count(), 2u);
  EXPECT_EQ(cache.bytes(), Bytes(40) * 2);
}

// Copies go with their texture, when they are not drawn for a while, and when the budget
// shrinks (the screen did), the longest unused first.
TEST(ShrunkCacheTest, CopiesAreReleased) {
  const Picture picture;
  ShrunkCache cache;
  cache.SetBudget(Bytes(40) * 4);
  auto frame = [&](std::vector<uint64_t> layers, int size = 40) {
    for (uint64_t layer : layers)
      cache.Find(At(layer, size), picture.image());
    cache.EndFrame(30);
  };
  frame({1, 2, 3});
  frame({1, 2, 3});
  ASSERT_EQ(cache.count(), 3u);
  cache.Drop(2);
  EXPECT_EQ(cache.count(), 2u);
  EXPECT_EQ(cache.bytes(), Bytes(40) * 2);
  for (int i = 0; i < 31; ++i)
    frame({1});
  EXPECT_EQ(cache.count(), 1u) << "layer 3, not drawn for 30 frames, went";
  frame({1, 4});
  frame({1, 4});
  frame({4});
  // A smaller screen: the copy drawn longest ago goes first.
  cache.SetBudget(Bytes(40));
  EXPECT_EQ(cache.count(), 1u);
  EXPECT_LE(cache.bytes(), Bytes(40));
  EXPECT_NE(cache.Find(At(4, 40), picture.image()), nullptr) << "the one drawn last stays";
  cache.Clear();
  EXPECT_EQ(cache.bytes(), 0u);
}

}  // namespace
}  // namespace quill
