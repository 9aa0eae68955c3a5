/*
 * Keeps a menu's holder scaled to its parent's rectangle, on waking and again each frame, and
 * scales an attached backdrop the opposite way.
 */
#include "dialogs/menu_panel_fit.hpp"

#include <algorithm>

#include "controls/ui_factory.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill {

SceneObject* MenuPanelFit::AddHolder(SceneObject* root) {
  RectTransform* holder =
      controls::UiFactory::Rect("Holder", root, {0.5f, 0.5f}, {DesignWidth, DesignHeight});
  holder->gameObject().AddComponent<MenuPanelFit>();
  return &holder->gameObject();
}

float MenuPanelFit::ScaleFor(float width, float height) {
  // A parent without a size yet gives 1, so the holder does not collapse to nothing.
  if (width <= 0 || height <= 0) return 1;
  return std::min(width / DesignWidth, height / DesignHeight);
}

void MenuPanelFit::Awake() {
  Fit();
}

void MenuPanelFit::LateUpdate() {
  Fit();
}

void MenuPanelFit::Fit() {
  SceneObject* parent = gameObject().parent();
  const auto* area = parent ? parent->GetComponent<RectTransform>() : nullptr;
  if (!area) return;
  const Rect r = area->rect();
  const float s = ScaleFor(r.width, r.height);
  gameObject().SetLocalScale({s, s, 1});
  if (SceneObject* backdrop = Backdrop.Get()) {
    // Cancels the holder's shrinking: at s = 0.5 the backdrop gets 2, a net scale of 1. A holder
    // that grows leaves it at 1.
    const float cover = s < 1 ? 1 / s : 1;
    backdrop->SetLocalScale({cover, cover, 1});
  }
}

}  // namespace quill
