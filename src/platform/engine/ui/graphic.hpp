#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/render/draw_context.hpp"

namespace quill {

class RectTransform;

// Something a canvas draws inside its object's RectTransform, and a candidate for pointer
// raycasts when raycastTarget is set. The object gets a RectTransform if it has none.
class Graphic : public Component, public Drawable {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // Whether a screen point falls on this graphic (its rectangle by default).
  virtual bool Raycast(Vector2 screen) const;

 protected:
  void Awake() override;
};

}  // namespace quill
