#pragma once

#include "effects/control_point_3d.hpp"
#include "effects/hermit_curve_3d.hpp"
#include "effects/hermite_spline.hpp"

namespace quill {

// The spline through 3D control points (effects/hermite_spline.hpp).
using Spline3D = HermiteSpline<ControlPoint3D, HermitCurve3D>;

}  // namespace quill
