#pragma once

#include <algorithm>
#include <cmath>

namespace quill {

// Maps a spline's global parameter onto one of its intervalCount segments: the interval is the
// integer part of n t (one less at t >= 1, so t = 1 ends the last interval), and the local
// parameter runs 0..1 inside it. Parameters outside 0..1 stay on the first or last segment and
// extrapolate it, instead of reaching for a control point the spline does not have.
inline float SplineLocalParameter(float t, int intervalCount, int& interval) {
  if (intervalCount < 1) {
    interval = 0;
    return t;
  }
  const float n = static_cast<float>(intervalCount);
  const float scaled = n * t;
  int i = static_cast<int>(std::floor(scaled));
  if (t >= 1) i -= 1;
  i = std::clamp(i, 0, intervalCount - 1);
  interval = i;
  return (t - static_cast<float>(i) / n) * n;
}

}  // namespace quill
