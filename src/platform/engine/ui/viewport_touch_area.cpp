/*
 * Makes a camera's viewport catch pointer events and converts screen positions through that
 * camera, which is looked up again on each call. Without one, nothing is hit and ScreenToWorld()
 * returns the pixel position itself.
 */
#include "platform/engine/ui/viewport_touch_area.hpp"

#include "platform/engine/camera.hpp"

namespace quill {

Camera* ViewportTouchArea::camera() const {
  SceneObject* o = cameraObject.Get();
  return o ? o->GetComponent<Camera>() : nullptr;
}

bool ViewportTouchArea::Raycast(Vector2 screen) const {
  const Camera* c = camera();
  return c && c->isActiveAndEnabled() && c->pixelRect().Contains(screen);
}

Vector3 ViewportTouchArea::ScreenToWorld(Vector2 screen) const {
  const Camera* c = camera();
  return c ? c->ScreenToWorldPoint(screen) : Vector3{screen};
}

float ViewportTouchArea::WorldPerPixel() const {
  const Camera* c = camera();
  if (!c || c->pixelRect().height <= 0) return 1;
  // orthographicSize is half the view's height: 5 over 1000 pixels gives 0.01.
  return 2 * c->orthographicSize / c->pixelRect().height;
}

}  // namespace quill
