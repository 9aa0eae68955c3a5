#include <gtest/gtest.h>

#include <vector>

#include "effects/hermit_curve_2d.hpp"
#include "effects/hermit_curve_3d.hpp"
#include "effects/spline_2d.hpp"
#include "effects/spline_3d.hpp"

namespace quill {
namespace {

constexpr float kEps = 1e-4f;
constexpr float kStep = 1e-3f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = kEps) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The slope of f at t from a second-order one-sided difference (forward below 1, backward at
// 1), exact for the parabola through three samples.
template <typename F>
Vector3 Slope(F f, float t) {
  const float h = t + 2 * kStep <= 1 ? kStep : -kStep;
  return (f(t) * -3.0f + f(t + h) * 4.0f - f(t + 2 * h)) / (2 * h);
}

TEST(HermitCurveTest, EndsAtItsPointsLeavesAndArrivesAlongItsTangents) {
  struct Case {
    Vector3 v0, v1, t0, t1;
  };
  const Case cases[] = {{{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 0}},
                        {{-3, 2, 1}, {4, -6, 5}, {0, 20, -4}, {8, 0, 2}},
                        {{1, 1, 1}, {1, 1, 1}, {5, -5, 0}, {-5, 5, 0}}};
  for (const Case& c : cases) {
    const HermitCurve3D curve(c.v0, c.v1, c.t0, c.t1);
    auto f = [&](float t) { return curve.Evaluate(t); };
    ExpectNear(curve.Evaluate(0), c.v0);
    ExpectNear(curve.Evaluate(1), c.v1);
    // Halfway: the points' average, pushed by an eighth of the tangents' difference.
    ExpectNear(curve.Evaluate(0.5f), (c.v0 + c.v1) * 0.5f + (c.t0 - c.t1) * 0.125f);
    ExpectNear(Slope(f, 0), c.t0, 0.05f);
    ExpectNear(Slope(f, 1), c.t1, 0.05f);

    const HermitCurve2D flat(c.v0.XY(), c.v1.XY(), c.t0.XY(), c.t1.XY());
    for (float t : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f}) {
      const Vector3 full = curve.Evaluate(t);
      ExpectNear(flat.Evaluate(t), {full.x, full.y, 0});
    }
  }
}

TEST(SplineTest, TheGlobalParameterSpreadsEvenlyOverTheIntervals) {
  struct Case {
    int points;
    float t;
    int interval;
    float local;
  };
  const Case cases[] = {
      {3, 0, 0, 0}, {3, 0.25f, 0, 0.5f}, {3, 0.5f, 1, 0},       {3, 0.75f, 1, 0.5f},
      {3, 1, 1, 1}, {4, 1, 2, 1},        {4, 0.5f, 1, 0.5f},    {2, 0.4f, 0, 0.4f},
      {2, 1, 0, 1}, {3, 1.25f, 1, 1.5f}, {3, -0.25f, 0, -0.5f},
  };
  for (const Case& c : cases) {
    std::vector<ControlPoint2D> points(static_cast<size_t>(c.points));
    const Spline2D spline(points);
    int interval = -1;
    const float local = spline.EvaluateParameter(c.t, interval);
    EXPECT_EQ(interval, c.interval) << c.points << " points at " << c.t;
    EXPECT_NEAR(local, c.local, kEps) << c.points << " points at " << c.t;
  }
}

TEST(SplineTest, PassesItsControlPointsWithTheirTangents) {
  const std::vector<ControlPoint3D> points = {
      {{0, 0, 0}, {0, 0, 0}, {6, 3, 0}, false},
      {{5, 4, 1}, {2, -2, 1}, {4, 0, 1}, true},
      {{9, 0, -2}, {3, -6, 0}, {0, 0, 0}, false},
      {{12, 5, 0}, {1, 8, 2}, {0, 0, 0}, false},
  };
  Spline3D spline(points);
  ASSERT_EQ(spline.IntervalCount(), 3);
  ASSERT_EQ(spline.CP().size(), points.size());
  const float n = 3;
  for (size_t k = 0; k < points.size(); ++k)
    ExpectNear(spline.Evaluate(static_cast<float>(k) / n), points[k].Position);

  // Inside a segment the local slope is the point's tangent; per unit of the global parameter
  // it is n times that.
  for (int i = 0; i < 3; ++i) {
    auto f = [&](float t) { return spline.EvaluateOnInterval(t, i); };
    ExpectNear(Slope(f, 0), points[static_cast<size_t>(i)].RightTangent, 0.05f);
    ExpectNear(Slope(f, 1), points[static_cast<size_t>(i) + 1].LeftTangent, 0.05f);
  }
  auto global = [&](float t) { return spline.Evaluate(t); };
  ExpectNear(Slope(global, 1.0f / 3), points[1].RightTangent * n, 0.2f);

  // Between points it matches the segment of its interval.
  const HermitCurve3D second(points[1].Position, points[2].Position, points[1].RightTangent,
                             points[2].LeftTangent);
  ExpectNear(spline.Evaluate(0.5f), second.Evaluate(0.5f));
}

TEST(SplineTest, TwoDimensionalSplineEndsAtItsFirstAndLastPoints) {
  const std::vector<ControlPoint2D> points = {{{1, 2}, {0, 0}, {3, 3}, false},
                                              {{4, -1}, {1, 1}, {1, -1}, false},
                                              {{7, 7}, {0, 5}, {}, false}};
  Spline2D spline(points);
  ExpectNear(spline.Evaluate(0), {1, 2, 0});
  ExpectNear(spline.Evaluate(1), {7, 7, 0});
  ExpectNear(spline.Evaluate(0.5f), {4, -1, 0});
}

TEST(SplineTest, LengthIsThePolylineThroughTheSubdividedSegment) {
  // Tangents along the chord make the segment a straight line, 10 long, however it is cut.
  Spline2D straight({{{0, 0}, {}, {6, 8}, false}, {{6, 8}, {6, 8}, {}, false}});
  for (int cuts : {1, 4, 32})
    EXPECT_NEAR(straight.Length(0, cuts), 10, 1e-3f) << cuts;
  // A bent segment is longer than its chord, and finer cuts find more of it.
  Spline2D bent({{{0, 0}, {}, {0, 20}, false}, {{10, 0}, {0, -20}, {}, false}});
  EXPECT_NEAR(bent.Length(0, 1), 10, 1e-3f);
  EXPECT_GT(bent.Length(0, 8), bent.Length(0, 2));
  EXPECT_GT(bent.Length(0, 2), 10);
  EXPECT_EQ(bent.Length(0, 0), 0);
}

TEST(SplineTest, ASplineOfOnePointStaysOnIt) {
  Spline3D single({{{2, 3, 4}, {}, {}, false}});
  EXPECT_EQ(single.IntervalCount(), 0);
  for (float t : {0.0f, 0.5f, 1.0f})
    ExpectNear(single.Evaluate(t), {2, 3, 4});
  Spline2D none({});
  ExpectNear(none.Evaluate(0.5f), {0, 0, 0});
}

}  // namespace
}  // namespace quill
