#include "platform/sdl/shared/frame_damage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quill {
namespace {

using blit::Box;

// A draw of picture `what` over box, local unless said.
struct Draw {
  uint64_t what;
  Box box;
  bool local = true;
};

DrawKey KeyOf(const Draw& d) {
  DrawKey key;
  key.what = d.what;
  key.numbers[0] = float(d.box.x0), key.numbers[1] = float(d.box.y0);
  key.numbers[2] = float(d.box.x1), key.numbers[3] = float(d.box.y1);
  key.clip = {0, 0, 100, 100};
  return key;
}

void Frame(FrameDamage& damage, const std::vector<Draw>& draws) {
  damage.Begin();
  for (const Draw& d : draws)
    damage.Add(KeyOf(d), d.box, d.local);
}

int64_t Area(const std::vector<Box>& rects) {
  int64_t n = 0;
  for (const Box& r : rects)
    n += int64_t(r.width()) * r.height();
  return n;
}

bool Covered(const std::vector<Box>& rects, int x, int y) {
  for (const Box& r : rects)
    if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
  return false;
}

// On a 100 x 100 screen under a background that stays: what one frame after another draws
// again, as the pixels that must be drawn and some that must not.
TEST(FrameDamageTest, OnlyWhatCameWentOrChangedIsDrawnAgain) {
  const Draw back{1, {0, 0, 100, 100}};
  const Draw a{2, {10, 10, 20, 20}}, b{3, {60, 60, 70, 70}}, c{4, {40, 10, 50, 20}};
  const struct {
    const char* what;
    std::vector<Draw> before, now;
    std::vector<std::pair<int, int>> drawn, kept;
    int64_t area;  // -1: not checked
  } cases[] = {
      {"the same frame", {back, a, b}, {back, a, b}, {}, {{15, 15}, {65, 65}}, 0},
      {"a draw moved: where it was and where it is",
       {back, a, b},
       {back, a, {3, {80, 80, 90, 90}}},
       {{65, 65}, {85, 85}},
       {{15, 15}},
       -1},
      {"another picture in the same place",
       {back, a, b},
       {back, a, {5, {60, 60, 70, 70}}},
       {{60, 60}, {69, 69}},
       {{15, 15}, {70, 70}},
       100},
      {"one put in between", {back, a, b}, {back, a, c, b}, {{45, 15}}, {{15, 15}, {65, 65}}, 100},
      {"one taken from between",
       {back, a, c, b},
       {back, a, b},
       {{45, 15}},
       {{15, 15}, {65, 65}},
       100},
      {"a panel over most of the screen",
       {back, a},
       {back, a, {9, {0, 0, 100, 80}}},
       {},
       {},
       10000},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.what);
    FrameDamage damage;
    Frame(damage, t.before);
    damage.Compare(100, 100);
    Frame(damage, t.now);
    const std::vector<Box>& rects = damage.Compare(100, 100);
    for (const auto& [x, y] : t.drawn)
      EXPECT_TRUE(Covered(rects, x, y)) << x << "," << y << " not drawn";
    for (const auto& [x, y] : t.kept)
      EXPECT_FALSE(Covered(rects, x, y)) << x << "," << y << " drawn";
    if (t.area >= 0) {
      EXPECT_EQ(Area(rects), t.area);
    }
    EXPECT_EQ(damage.area(), Area(rects));
  }
}

TEST(FrameDamageTest, WithoutAFrameBeforeTheWholeScreenIsDrawn) {
  FrameDamage damage;
  Frame(damage, {{1, {10, 10, 20, 20}}});
  ASSERT_EQ(damage.Compare(100, 80).size(), 1u);
  EXPECT_TRUE(damage.whole());
  EXPECT_EQ(damage.area(), 8000);
  Frame(damage, {{1, {10, 10, 20, 20}}});
  EXPECT_TRUE(damage.Compare(100, 80).empty());
  damage.Forget();  // the target was drawn by something else
  Frame(damage, {{1, {10, 10, 20, 20}}});
  damage.Compare(100, 80);
  EXPECT_TRUE(damage.whole());
}

// Two overlapping draws whose order turns: where they overlap must be drawn again.
TEST(FrameDamageTest, DrawsThatChangeOrderAreDrawnAgainWhereTheyMeet) {
  const Draw back{1, {0, 0, 100, 100}}, a{2, {10, 10, 30, 30}}, b{3, {20, 20, 40, 40}};
  FrameDamage damage;
  Frame(damage, {back, a, b});
  damage.Compare(100, 100);
  Frame(damage, {back, b, a});
  const std::vector<Box>& rects = damage.Compare(100, 100);
  EXPECT_FALSE(damage.whole());
  EXPECT_TRUE(Covered(rects, 25, 25));
  EXPECT_FALSE(Covered(rects, 60, 60));
}

// A draw whose part depends on the whole (another drawer's stretch) is drawn whole when a
// change reaches it, a local one only where the change is; the rectangles never overlap.
TEST(FrameDamageTest, ADrawThatIsNotLocalIsDrawnWholeWhereverItIsMet) {
  const Draw back{1, {0, 0, 100, 100}};
  for (const bool local : {true, false}) {
    SCOPED_TRACE(local ? "local" : "not local");
    const Draw stretched{2, {30, 30, 60, 60}, local};
    FrameDamage damage;
    Frame(damage, {back, stretched, {3, {20, 20, 35, 35}}, {4, {80, 0, 90, 10}}});
    damage.Compare(100, 100);
    Frame(damage, {back, stretched, {3, {21, 20, 36, 35}}, {4, {80, 1, 90, 11}}});
    const std::vector<Box>& rects = damage.Compare(100, 100);
    EXPECT_EQ(Covered(rects, 55, 55), !local);
    EXPECT_TRUE(Covered(rects, 33, 33));
    for (size_t i = 0; i < rects.size(); ++i) {
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const Box &p = rects[i], &q = rects[j];
        EXPECT_FALSE(p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1)
            << "rectangles " << i << " and " << j << " overlap";
      }
    }
  }
}

// Hundreds of draws coming and going at once are a new screen.
TEST(FrameDamageTest, AFrameOfManyChangesIsDrawnWhole) {
  std::vector<Draw> before, now;
  for (int i = 0; i < 400; ++i) {
    before.push_back({uint64_t(i), {i % 100, 0, i % 100 + 1, 1}});
    now.push_back({uint64_t(1000 + i), {i % 100, 0, i % 100 + 1, 1}});
  }
  FrameDamage damage;
  Frame(damage, before);
  damage.Compare(100, 100);
  Frame(damage, now);
  damage.Compare(100, 100);
  EXPECT_TRUE(damage.whole());
}

}  // namespace
}  // namespace quill
