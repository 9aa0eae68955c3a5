/*
 * Blends both points and tangents per axis; at t = 0.5 their weights are 0.5, 0.5, 0.125 and
 * -0.125.
 */
#include "effects/hermit_curve_2d.hpp"

#include "effects/hermit_basis.hpp"

namespace quill {

Vector3 HermitCurve2D::Evaluate(float t) const {
  const HermitBasis h(t);
  return {h.h00 * V0.x + h.h10 * T0.x + h.h01 * V1.x + h.h11 * T1.x,
          h.h00 * V0.y + h.h10 * T0.y + h.h01 * V1.y + h.h11 * T1.y, 0};
}

}  // namespace quill
