#include "dialogs/dialog_stack.hpp"

#include <algorithm>
#include <climits>
#include <utility>

#include "dialogs/dialog.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas.hpp"

namespace quill {
namespace {

// Where a dialog is drawn: its canvas's order among the canvases, then the sibling indices
// from its root down. A parent is drawn before its children and a sibling before the later
// ones, which is exactly the order of these paths.
struct DrawKey {
  int sorting = INT_MIN;
  int canvas = -1;
  std::vector<int> path;

  bool operator<(const DrawKey& other) const {
    if (sorting != other.sorting) return sorting < other.sorting;
    if (canvas != other.canvas) return canvas < other.canvas;
    return path < other.path;
  }
};

DrawKey KeyOf(const Dialog& dialog, const std::vector<Canvas*>& canvases) {
  DrawKey key;
  const SceneObject& object = dialog.gameObject();
  if (const Canvas* canvas = object.GetComponentInParent<Canvas>()) {
    key.sorting = canvas->sortingOrder;
    const auto it = std::find(canvases.begin(), canvases.end(), canvas);
    key.canvas = it == canvases.end() ? -1 : static_cast<int>(it - canvases.begin());
  }
  for (const SceneObject* o = &object; o; o = o->parent())
    key.path.push_back(o->GetSiblingIndex());
  std::reverse(key.path.begin(), key.path.end());
  return key;
}

}  // namespace

std::vector<Dialog*>& DialogStack::All() {
  static std::vector<Dialog*> dialogs;
  return dialogs;
}

void DialogStack::Enter(Dialog* dialog) {
  All().push_back(dialog);
}

void DialogStack::Leave(const Dialog* dialog) {
  auto& all = All();
  all.erase(std::remove(all.begin(), all.end(), dialog), all.end());
}

std::vector<Dialog*> DialogStack::VisiblePanels() {
  std::vector<Dialog*> visible;
  for (Dialog* d : All())
    if (d->IsPanel() && !d->IsDestroyed() && d->IsVisible()) visible.push_back(d);
  if (visible.size() < 2) return visible;
  const std::vector<Canvas*> canvases = Canvas::AllCanvases();
  std::vector<std::pair<DrawKey, Dialog*>> keyed;
  keyed.reserve(visible.size());
  for (Dialog* d : visible)
    keyed.emplace_back(KeyOf(*d, canvases), d);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i)
    visible[i] = keyed[i].second;
  return visible;
}

Dialog* DialogStack::FrontMost() {
  const std::vector<Dialog*> visible = VisiblePanels();
  return visible.empty() ? nullptr : visible.back();
}

bool DialogStack::AnyInFrontOf(const Dialog& dialog) {
  // Asked every frame of play, when the screen itself is usually the only panel up: answer that
  // without ordering anything.
  const bool othersUp = std::any_of(All().begin(), All().end(), [&](const Dialog* d) {
    return d != &dialog && d->IsPanel() && !d->IsDestroyed() && d->IsVisible();
  });
  if (!othersUp) return false;
  const std::vector<Dialog*> visible = VisiblePanels();
  const auto it = std::find(visible.begin(), visible.end(), &dialog);
  if (it == visible.end()) return !visible.empty();
  return it + 1 != visible.end();
}

}  // namespace quill
