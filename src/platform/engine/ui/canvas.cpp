#include "platform/engine/ui/canvas.hpp"

#include <algorithm>

#include "platform/engine/device.hpp"
#include "platform/engine/render/mapped_draw_context.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/graphic.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill {

namespace {

std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// The object's world transform (position, turn and scale through its parents) as a map.
Affine2 WorldMap(const SceneObject& o) {
  const Vector2 origin = o.TransformPoint({0, 0}).XY();
  const Vector2 ex = o.TransformPoint({1, 0}).XY() - origin;
  const Vector2 ey = o.TransformPoint({0, 1}).XY() - origin;
  return {ex.x, ex.y, ey.x, ey.y, origin.x, origin.y};
}

// Graphics place themselves in screen pixels. Other drawables (particles, skeleton parts) draw
// in world space; under a canvas that space is hung from the nearest UI rectangle above them,
// so they sit at its pivot and follow its scale and the canvas's.
void DrawTree(const SceneObject& obj, RenderDevice& device, const RectTransform* anchor,
              float alpha) {
  if (!obj.activeInHierarchy()) return;
  if (auto* g = obj.GetComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
  if (alpha <= 0) return;
  if (auto* rt = obj.GetComponent<RectTransform>()) anchor = rt;
  for (const auto& c : obj.components()) {
    if (!c->isActiveAndEnabled() || c->IsDestroyed()) continue;
    auto* d = dynamic_cast<const Drawable*>(c.get());
    if (!d) continue;
    Affine2 map;
    if (!dynamic_cast<const Graphic*>(d) && anchor) {
      map = anchor->LocalToWorld() * WorldMap(anchor->gameObject()).Inverse();
    }
    MappedDrawContext context(device, map);
    context.alpha = alpha;
    d->Draw(context);
  }
  for (size_t i = 0; i < obj.childCount(); ++i)
    DrawTree(*obj.GetChild(i), device, anchor, alpha);
}

}  // namespace

float Canvas::scaleFactor() const {
  if (auto* s = GetComponent<CanvasScaler>(); s && s->enabled()) {
    return s->ScaleFor(Device::screenWidth(), Device::screenHeight());
  }
  return 1;
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  Registry().push_back(this);
}

void Canvas::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::vector<Canvas*> Canvas::AllCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry()) {
    if (c->isActiveAndEnabled() && !c->IsDestroyed()) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

void Canvas::Render(RenderDevice& device) const {
  DrawTree(gameObject(), device, nullptr, 1);
}

}  // namespace quill
