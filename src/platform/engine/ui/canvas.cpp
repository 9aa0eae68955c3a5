#include "platform/engine/ui/canvas.hpp"

#include <algorithm>

#include "platform/engine/device.hpp"
#include "platform/engine/render/mapped_draw_context.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill {

namespace {

std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

void DrawTree(const SceneObject& obj, MappedDrawContext& context, float alpha) {
  if (!obj.activeInHierarchy()) return;
  if (auto* g = obj.GetComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
  if (alpha <= 0) return;
  for (const auto& c : obj.components()) {
    if (!c->isActiveAndEnabled() || c->IsDestroyed()) continue;
    if (auto* d = dynamic_cast<const Drawable*>(c.get())) {
      context.alpha = alpha;
      d->Draw(context);
    }
  }
  for (size_t i = 0; i < obj.childCount(); ++i)
    DrawTree(*obj.GetChild(i), context, alpha);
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
  // UI objects place themselves in screen pixels, so the canvas draws with an identity map.
  MappedDrawContext context(device, 1, {0, 0});
  DrawTree(gameObject(), context, 1);
}

}  // namespace quill
