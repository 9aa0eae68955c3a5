#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math_types.hpp"

namespace quill {

class Graphic;

// Lets pointer events reach the graphics of the canvas on the same object. Disabled (or
// missing), nothing under that canvas receives pointer events and they pass to the canvases
// below, as if this one were not there.
class GraphicRaycaster : public Component {
 public:
  // Raycast targets under the screen point, topmost first.
  std::vector<Graphic*> Raycast(Vector2 screen) const;
};

}  // namespace quill
