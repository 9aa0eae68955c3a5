#pragma once

#include "platform/engine/prefab.hpp"

namespace quill {

// One kind of flying object: its template and the timing and shape of its flight. The
// template must carry a clip player (Animation) and a CanvasGroup, which the flight drives.
struct FlyingAnimationComponentInfo {
  Prefab Template;
  // Fade-in and growth at the start point, seconds.
  float FadeInTime = 0.1f;
  // The flight lasts 1.5 times this.
  float FlyingTime = 0.25f;
  float FadeOutTime = 0.1f;
  // Where the path's middle key lies, as a fraction of the way from the end back to the start.
  float XCoef = 0.4f;
  float YCoef = 0.7f;
  // Seconds between two objects leaving.
  float Step = 0.06666667f;
  // Extra time after the last object faded out before the effect ends.
  float Delay = 0.3f;
  float StartScale = 2;
  float EndScale = 0.2f;
};

}  // namespace quill
