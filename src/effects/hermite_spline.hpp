#pragma once

#include <algorithm>
#include <vector>

#include "effects/spline_parameter.hpp"
#include "platform/engine/math_types.hpp"

namespace quill {

// A piecewise cubic Hermite curve through control points: segment i runs from point i to
// point i + 1, leaving along point i's RightTangent and arriving along point i + 1's
// LeftTangent. The global parameter 0..1 spreads evenly over the segments, whatever their
// lengths. Evaluating refills the one segment the spline keeps, so a spline is not to be
// evaluated from two threads at once. Point is a control point (Position, LeftTangent,
// RightTangent) and Curve the segment type of the same dimension (Spline2D, Spline3D).
template <typename Point, typename Curve>
class HermiteSpline {
 public:
  explicit HermiteSpline(const std::vector<Point>& points)
      : CP_(points), IntervalCount_(static_cast<int>(points.size()) - 1) {}

  int IntervalCount() const { return IntervalCount_; }
  const std::vector<Point>& CP() const { return CP_; }

  // t in 0..1 within segment interval.
  Vector3 EvaluateOnInterval(float t, int interval) {
    // A single point (or none) has no segment; it stands where it is.
    if (IntervalCount_ < 1) return CP_.empty() ? Vector3{} : Vector3(CP_.front().Position);
    const auto i = static_cast<size_t>(std::clamp(interval, 0, IntervalCount_ - 1));
    Segment_.V0 = CP_[i].Position;
    Segment_.V1 = CP_[i + 1].Position;
    Segment_.T0 = CP_[i].RightTangent;
    Segment_.T1 = CP_[i + 1].LeftTangent;
    return Segment_.Evaluate(t);
  }
  // The local parameter of global t, and its segment.
  float EvaluateParameter(float t, int& interval) const {
    return SplineLocalParameter(t, IntervalCount_, interval);
  }
  Vector3 Evaluate(float t) {
    int interval = 0;
    const float local = EvaluateParameter(t, interval);
    return EvaluateOnInterval(local, interval);
  }
  // The length of the polyline through subDivision + 1 evenly spaced points of the segment.
  float Length(int interval, int subDivision) {
    if (subDivision < 1) return 0;
    float length = 0;
    Vector3 previous = EvaluateOnInterval(0, interval);
    for (int k = 1; k <= subDivision; ++k) {
      const Vector3 p = EvaluateOnInterval(static_cast<float>(k) / subDivision, interval);
      length += (p - previous).Magnitude();
      previous = p;
    }
    return length;
  }

 private:
  std::vector<Point> CP_;
  int IntervalCount_ = 0;
  Curve Segment_;
};

}  // namespace quill
