/*
 * Checks the random generator through its static interface: seeding, saving and restoring the
 * state, and the bounds of the integer and float ranges. The state is shared by all calls and
 * moves on with the draws, so each test first sets a seed or a state of its own. With that fixed,
 * the draws repeat from run to run, and even the spread check gives the same answer every time.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/engine/random.hpp"

namespace quill {
namespace {

TEST(Random, RestoredStateRepeatsTheSequence) {
  Random::InitState(42);
  for (int i = 0; i < 17; ++i)
    Random::Range(0, 100);
  const Random::State saved = Random::GetState();
  std::vector<float> first;
  for (int i = 0; i < 50; ++i) {
    // Whole numbers from -5 to 4 fit a float exactly, so the replay below can compare them for
    // equality.
    first.push_back(static_cast<float>(Random::Range(-5, 5)));
    first.push_back(Random::Value());
    first.push_back(Random::Range(2.0f, 3.0f));
  }
  Random::SetState(saved);
  // The replay must make the same three calls in the same order, hence the step of three.
  for (size_t i = 0; i < first.size(); i += 3) {
    EXPECT_EQ(Random::Range(-5, 5), first[i]);
    EXPECT_EQ(Random::Value(), first[i + 1]);
    EXPECT_EQ(Random::Range(2.0f, 3.0f), first[i + 2]);
  }
}

TEST(Random, SameSeedSameNumbersOtherSeedOtherNumbers) {
  Random::InitState(7);
  const uint32_t a = Random::NextUInt();
  Random::InitState(7);
  EXPECT_EQ(Random::NextUInt(), a);
  Random::InitState(8);
  EXPECT_NE(Random::NextUInt(), a);
}

TEST(Random, IntegerRangeExcludesMaxAndCoversEveryValue) {
  Random::InitState(1);
  std::map<int, int> seen;
  for (int i = 0; i < 7000; ++i) {
    const int v = Random::Range(3, 10);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 10);
    ++seen[v];
  }
  EXPECT_EQ(seen.size(), 7u);
  // Seven values, 3 to 9, share 7000 draws; 800 leaves room for ordinary scatter around the mean.
  for (const auto& [v, n] : seen)
    EXPECT_GT(n, 800) << v;  // about 1000 each
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range answers min";
}

TEST(Random, FloatRangesStayInsideBothEnds) {
  Random::InitState(99);
  for (int i = 0; i < 10000; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const float r = Random::Range(-2.5f, 4.0f);
    ASSERT_GE(r, -2.5f);
    ASSERT_LE(r, 4.0f);
  }
}

// States whose next step gives Value() exactly 1 or exactly 0 (the low 23 bits all set or all
// clear), so the ends of a float range can be checked directly.
TEST(Random, FloatRangeEndsAreReachedAndNeverPassed) {
  const Random::State top{{0u, 1u, 2u, 0x7FFFF0u}};
  const Random::State bottom{{0u, 1u, 2u, 0u}};
  Random::SetState(top);
  ASSERT_EQ(Random::Value(), 1.0f);
  Random::SetState(bottom);
  ASSERT_EQ(Random::Value(), 0.0f);
  const std::pair<float, float> ranges[] = {
      {-3.3f, 0.2f}, {0.1f, 0.7f}, {-2.5f, 4.0f}, {-100.0f, 0.001f}, {1.0f, 1.0f}};
  for (const auto& [lo, hi] : ranges) {
    // Set again before each draw, since drawing moves the state on.
    Random::SetState(top);
    EXPECT_EQ(Random::Range(lo, hi), hi) << lo << ".." << hi;
    Random::SetState(bottom);
    EXPECT_EQ(Random::Range(lo, hi), lo) << lo << ".." << hi;
  }
}

}  // namespace
}  // namespace quill
