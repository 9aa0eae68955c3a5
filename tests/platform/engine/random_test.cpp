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
    first.push_back(static_cast<float>(Random::Range(-5, 5)));
    first.push_back(Random::Value());
    first.push_back(Random::Range(2.0f, 3.0f));
  }
  Random::SetState(saved);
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

}  // namespace
}  // namespace quill
