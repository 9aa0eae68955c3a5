#pragma once

#include "effects/control_point_2d.hpp"
#include "effects/hermit_curve_2d.hpp"
#include "effects/hermite_spline.hpp"

namespace quill {

// The spline through 2D control points (effects/hermite_spline.hpp).
using Spline2D = HermiteSpline<ControlPoint2D, HermitCurve2D>;

}  // namespace quill
