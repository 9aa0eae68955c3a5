/*
 * Evaluates the curve by turning the global parameter into a segment and a local parameter,
 * loading that segment's points and tangents into Segment_ and evaluating it.
 */
#include "effects/spline_2d.hpp"

#include "effects/spline_parameter.hpp"

namespace quill {

Spline2D::Spline2D(const std::vector<ControlPoint2D>& points)
    : CP_(points), IntervalCount_(static_cast<int>(points.size()) - 1) {}

Vector3 Spline2D::EvaluateOnInterval(float t, int interval) {
  // A single point (or none) has no segment; it stands where it is.
  if (IntervalCount_ < 1) return CP_.empty() ? Vector3{} : Vector3(CP_.front().Position);
  // An index outside the spline uses the nearest end segment, which also keeps i + 1 inside CP_.
  const auto i = static_cast<size_t>(std::clamp(interval, 0, IntervalCount_ - 1));
  Segment_.V0 = CP_[i].Position;
  Segment_.V1 = CP_[i + 1].Position;
  Segment_.T0 = CP_[i].RightTangent;
  Segment_.T1 = CP_[i + 1].LeftTangent;
  return Segment_.Evaluate(t);
}

float Spline2D::EvaluateParameter(float t, int& interval) const {
  // With four points and t = 0.5, three intervals give 1.5, so the segment is 1 and the local
  // parameter 0.5.
  return SplineLocalParameter(t, IntervalCount_, interval);
}

Vector3 Spline2D::Evaluate(float t) {
  int interval = 0;
  const float local = EvaluateParameter(t, interval);
  return EvaluateOnInterval(local, interval);
}

// Adds up chords, so more subdivisions follow a bend more closely; one gives the straight distance
// between the segment's ends.
float Spline2D::Length(int interval, int subDivision) {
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

}  // namespace quill
