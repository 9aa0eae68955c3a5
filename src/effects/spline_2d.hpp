#pragma once

#include <vector>

#include "effects/control_point_2d.hpp"
#include "effects/hermit_curve_2d.hpp"

namespace quill {

// A piecewise cubic Hermite curve through control points: segment i runs from point i to
// point i + 1, leaving along point i's RightTangent and arriving along point i + 1's
// LeftTangent. The global parameter 0..1 spreads evenly over the segments, whatever their
// lengths. Evaluating refills the one segment the spline keeps, so a spline is not to be
// evaluated from two threads at once.
class Spline2D {
 public:
  explicit Spline2D(const std::vector<ControlPoint2D>& points);

  int IntervalCount() const { return IntervalCount_; }
  const std::vector<ControlPoint2D>& CP() const { return CP_; }

  // t in 0..1 within segment interval.
  Vector3 EvaluateOnInterval(float t, int interval);
  // The local parameter of global t, and its segment.
  float EvaluateParameter(float t, int& interval) const;
  Vector3 Evaluate(float t);
  // The length of the polyline through subDivision + 1 evenly spaced points of the segment.
  float Length(int interval, int subDivision);

 private:
  std::vector<ControlPoint2D> CP_;
  int IntervalCount_ = 0;
  HermitCurve2D Segment_;
};

}  // namespace quill
