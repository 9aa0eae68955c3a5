// Rectangles: which lie wholly inside another (the picture check of the level file and of moved
// items both ask it).

#include "platform/engine/math_types.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace quill {
namespace {

TEST(Rect, EnclosesWhatLiesWhollyInsideEdgesIncluded) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const Rect picture{-640, -400, 1280, 800};
  struct Case {
    const char* name;
    Rect inner;
    bool enclosed;
  };
  const Case cases[] = {
      {"itself", picture, true},
      {"well inside", {-10, -10, 20, 20}, true},
      {"on the lower left corner", {-640, -400, 5, 5}, true},
      {"on the upper right corner", {635, 395, 5, 5}, true},
      {"an empty one on an edge", {640, 0, 0, 0}, true},
      {"over the left edge", {-641, 0, 10, 10}, false},
      {"over the bottom edge", {0, -401, 10, 10}, false},
      {"over the right edge", {631, 0, 10, 10}, false},
      {"over the top edge", {0, 391, 10, 10}, false},
      {"larger all round", {-700, -500, 1400, 1000}, false},
      {"not a number", {kNaN, 0, 10, 10}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(picture.Encloses(c.inner), c.enclosed) << c.name;
}

}  // namespace
}  // namespace quill
