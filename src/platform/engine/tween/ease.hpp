#pragma once

#include <cmath>

namespace quill {

enum class Ease { Linear, ExponentialOut };

// The eased fraction of the way at t in [0, 1]. The exponential ease-out never quite arrives:
// at t = 1 it stands 1/1024 short, and tweens end there rather than jumping.
inline float EaseValue(Ease ease, float t) {
  switch (ease) {
    case Ease::ExponentialOut:
      return 1.0f - std::exp2(-10.0f * t);
    case Ease::Linear:
      break;
  }
  return t;
}

}  // namespace quill
