#pragma once

namespace quill {

// The four cubic Hermite weights at t: of the start point, the start tangent, the end point and
// the end tangent. Shared by the 2D and 3D segments.
struct HermitBasis {
  float h00, h10, h01, h11;
  explicit constexpr HermitBasis(float t)
      : h00(2 * t * t * t - 3 * t * t + 1),
        h10(t * t * t - 2 * t * t + t),
        h01(3 * t * t - 2 * t * t * t),
        h11(t * t * t - t * t) {}
};

}  // namespace quill
