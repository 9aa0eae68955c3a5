/*
 * Checks the animation curve: evaluation between and outside its keys, keeping keys in order,
 * smoothing tangents and the effect of a tangent on a cubic segment. Each test builds a small
 * curve key by key and compares values that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/engine/anim/animation_curve.hpp"

namespace quill {
namespace {

TEST(AnimationCurveTest, InterpolatesBetweenKeysAndHoldsOutside) {
  struct Case {
    KeyInterpolation interpolation;
    float at;
    float expected;
  };
  // Keys (0, 0) and (2, 10); cubic keys have flat tangents, so the middle is the average and a
  // quarter of the way lies at 3/16 of the height (smoothstep).
  const Case cases[] = {
      {KeyInterpolation::Linear, 0.5f, 2.5f}, {KeyInterpolation::Linear, 1, 5},
      {KeyInterpolation::Cubic, 1, 5},        {KeyInterpolation::Cubic, 0.5f, 1.5625f},
      {KeyInterpolation::Constant, 1.9f, 0},  {KeyInterpolation::Linear, -1, 0},
      {KeyInterpolation::Linear, 3, 10},
  };
  for (const auto& c : cases) {
    AnimationCurve curve;
    curve.AddKey(0, 0, c.interpolation);
    curve.AddKey(2, 10, c.interpolation);
    EXPECT_FLOAT_EQ(curve.Evaluate(c.at), c.expected)
        << static_cast<int>(c.interpolation) << " at " << c.at;
  }
}

TEST(AnimationCurveTest, KeysStaySortedAndReplaceAtTheSameTime) {
  AnimationCurve curve;
  curve.AddKey(1, 5);
  curve.AddKey(0, 1);
  // The return value is the key's index after sorting. The key at time 1 was added first but
  // stands second, and the new value replaces it in place.
  EXPECT_EQ(curve.AddKey(1, 7), 1);
  ASSERT_EQ(curve.length(), 2);
  EXPECT_EQ(curve.keys()[0].value, 1);
  EXPECT_EQ(curve.keys()[1].value, 7);
}

// Keys (0, 0), (1, 2), (3, 4): the slope in is 2, the slope out is 1.
TEST(AnimationCurveTest, SmoothingBlendsTheNeighbouringSlopesByWeight) {
  struct Case {
    float weight;
    float tangent;
  };
  // The tangent is slopeIn * (1 - w) / 2 + slopeOut * (1 + w) / 2. Weight 0 gives 1 + 0.5 = 1.5,
  // and -10 gives 11 - 4.5 = 6.5, so weights beyond -1 to 1 are not clamped.
  for (const Case c : {Case{0, 1.5f}, Case{1, 1}, Case{-1, 2}, Case{-10, 6.5f}}) {
    AnimationCurve curve;
    curve.AddKey(0, 0);
    curve.AddKey(1, 2);
    curve.AddKey(3, 4);
    curve.SmoothTangents(1, c.weight);
    EXPECT_FLOAT_EQ(curve.keys()[1].inTangent, c.tangent) << c.weight;
    EXPECT_FLOAT_EQ(curve.keys()[1].outTangent, c.tangent) << c.weight;
  }
}

TEST(AnimationCurveTest, ATangentBendsTheCubicSegment) {
  AnimationCurve curve;
  curve.AddKey(0, 0);
  curve.AddKey(1, 0);
  curve.AddKey(2, 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0);
  // Replaces the middle key by one with slope 4 on both sides. On a cubic Hermite segment of
  // length 1 that gives -0.5 halfway in and 0.5 halfway out.
  curve.AddKey({1, 0, 4, 4, KeyInterpolation::Cubic});
  EXPECT_LT(curve.Evaluate(0.5f), 0) << "arriving with a rising slope dips before the key";
  EXPECT_GT(curve.Evaluate(1.5f), 0) << "and leaving with it rises after";
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 0) << "the key itself is kept";
}

}  // namespace
}  // namespace quill
