// The levels the run can still play: the search for the next one that goes round past the last.

#include "app/level/playable_levels.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "app/config/data_base.hpp"
#include "support/app_fixture.hpp"

namespace quill {
namespace {

TEST(PlayableLevels, NextWrappingLooksAtEveryLevelOnceFromWhereItStarts) {
  struct Case {
    const char* name;
    std::vector<int> refused;
    int from;
    int expected;
  };
  // The fixture configures three levels.
  const Case cases[] = {
      {"nothing refused", {}, 1, 1},
      {"the level itself refused", {1}, 1, 2},
      {"round past the last", {2}, 2, 0},
      {"round to the one before", {0, 2}, 2, 1},
      {"one past the last starts again at 0", {}, 3, 0},
      {"negative starts at 0", {0}, -1, 1},
      {"every level refused", {0, 1, 2}, 0, -1},
  };
  test::AppFixture app;
  const auto& levels = DataBase::MetagameConfig().Levels;
  ASSERT_EQ(levels.size(), 3u);
  for (const Case& c : cases) {
    PlayableLevels::Reset();
    for (int i : c.refused)
      PlayableLevels::Refuse(levels[static_cast<size_t>(i)].LocationID);
    EXPECT_EQ(PlayableLevels::NextWrapping(c.from, 3), c.expected) << c.name;
  }
  EXPECT_EQ(PlayableLevels::NextWrapping(0, 0), -1) << "no levels at all";
}

}  // namespace
}  // namespace quill
