/*
 * Blends whole vectors with the shared weights, giving exactly V0 at t = 0 and V1 at t = 1.
 */
#include "effects/hermit_curve_3d.hpp"

#include "effects/hermit_basis.hpp"

namespace quill {

Vector3 HermitCurve3D::Evaluate(float t) const {
  const HermitBasis h(t);
  return V0 * h.h00 + T0 * h.h10 + V1 * h.h01 + T1 * h.h11;
}

}  // namespace quill
