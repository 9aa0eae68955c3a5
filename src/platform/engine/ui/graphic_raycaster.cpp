/*
 * Finds the graphics under a screen point by walking the canvas's objects parent first and
 * siblings in order, then reversing the list.
 */
#include "platform/engine/ui/graphic_raycaster.hpp"

#include <algorithm>

#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/graphic.hpp"

namespace quill {

namespace {

void CollectTargets(const SceneObject& obj, bool blocks, Vector2 screen,
                    std::vector<Graphic*>& out) {
  if (!obj.activeInHierarchy()) return;
  // Nothing below sets blocks back to true, so an inner group can't undo an outer one.
  if (auto* g = obj.GetComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts) {
    blocks = false;
  }
  if (blocks) {
    for (const auto& c : obj.components()) {
      auto* graphic = dynamic_cast<Graphic*>(c.get());
      // The flag checks come first, so the hit test runs only for graphics that can receive the
      // pointer.
      if (graphic && graphic->isActiveAndEnabled() && graphic->raycastTarget &&
          !graphic->IsDestroyed() && graphic->Raycast(screen)) {
        out.push_back(graphic);
      }
    }
  }
  for (size_t i = 0; i < obj.childCount(); ++i)
    CollectTargets(*obj.GetChild(i), blocks, screen, out);
}

}  // namespace

std::vector<Graphic*> GraphicRaycaster::Raycast(Vector2 screen) const {
  std::vector<Graphic*> hits;
  if (!isActiveAndEnabled()) return hits;
  CollectTargets(gameObject(), true, screen, hits);
  // Collected in drawing order; the last drawn is on top.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

}  // namespace quill
