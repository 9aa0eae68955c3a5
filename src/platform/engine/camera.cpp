/*
 * Keeps a list of enabled cameras and converts points between screen pixels, viewport fractions
 * and world units. Each conversion goes through the viewport form, so screen and world meet only
 * there. The pixel rectangle is worked out afresh from the current screen size on each call, so a
 * resize needs no notification.
 */
#include "platform/engine/camera.hpp"

#include <algorithm>

#include "platform/engine/device.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {
namespace {
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

// Clamps the two corners rather than the size, so a rectangle hanging over an edge is cut, not
// shifted: x -0.25 with width 1 becomes x 0 with width 0.75.
void Camera::SetRect(Rect v) {
  const float x0 = std::clamp(v.x, 0.0f, 1.0f);
  const float y0 = std::clamp(v.y, 0.0f, 1.0f);
  const float x1 = std::clamp(v.x + v.width, 0.0f, 1.0f);
  const float y1 = std::clamp(v.y + v.height, 0.0f, 1.0f);
  rect_ = {x0, y0, x1 - x0, y1 - y0};
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Device::screenWidth());
  const float h = static_cast<float>(Device::screenHeight());
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::aspect() const {
  const Rect p = pixelRect();
  return p.height > 0 ? p.width / p.height : 1.0f;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  const Rect p = pixelRect();
  return {p.width > 0 ? (s.x - p.x) / p.width : 0, p.height > 0 ? (s.y - p.y) / p.height : 0, s.z};
}

// Viewport 0.5 is the camera's centre. With orthographicSize 5 on a 540 x 960 full-screen viewport
// the aspect is 0.5625, so (1, 1) lands 2.8125 right of and 5 above the camera. z is a distance
// from the camera.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  const Vector3 c = gameObject().position();
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * aspect();
  return {c.x + (v.x - 0.5f) * 2 * halfW, c.y + (v.y - 0.5f) * 2 * halfH, c.z + v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

// Inverse of ViewportToWorldPoint; a view without extent answers the centre, 0.5, instead of
// dividing by zero.
Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
  const Vector3 c = gameObject().position();
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * aspect();
  return {halfW > 0 ? (w.x - c.x) / (2 * halfW) + 0.5f : 0.5f,
          halfH > 0 ? (w.y - c.y) / (2 * halfH) + 0.5f : 0.5f, w.z - c.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
  const Vector3 v = WorldToViewportPoint(w);
  const Rect p = pixelRect();
  return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

void Camera::OnEnable() {
  Registry().push_back(this);
}

void Camera::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Registry()) {
    if (c->isActiveAndEnabled()) out.push_back(c);
  }
  // Stable, so cameras of equal depth keep the order in which they were enabled, and main() picks
  // the one enabled last among the deepest.
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* Camera::main() {
  auto all = AllCameras();
  return all.empty() ? nullptr : all.back();
}

}  // namespace quill
