#pragma once

#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/graphic.hpp"

namespace quill {

class Camera;

// An invisible raycast target covering a camera's viewport, so a world picture seen by that
// camera receives pointer events: put handler components on its object (under a canvas with
// a GraphicRaycaster) and turn event positions into world points with ScreenToWorld. UI drawn
// later in the canvas still takes the events over it.
class ViewportTouchArea : public Graphic {
 public:
  Ref<SceneObject> cameraObject;

  Camera* camera() const;
  bool Raycast(Vector2 screen) const override;
  void Draw(DrawContext&) const override {}
  Vector3 ScreenToWorld(Vector2 screen) const;
  // World units per screen pixel of the camera (for turning pointer deltas into moves).
  float WorldPerPixel() const;
};

}  // namespace quill
