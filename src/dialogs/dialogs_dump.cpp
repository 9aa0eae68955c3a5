/*
 * Builds a JSON list of the visible dialogs in the loaded scenes, with the kind, animation state
 * and controls of each, and registers that builder with StateDump. Build walks from each scene's
 * root objects down to the dialogs, and AddControls then collects the buttons and switches below
 * each one. Fields that do not apply, such as the kind of an unregistered dialog, are left out
 * rather than set to null.
 */
#include "dialogs/dialogs_dump.hpp"

#include <string>
#include <vector>

#include "controls/button.hpp"
#include "controls/toggle_control.hpp"
#include "dialogs/dialog.hpp"
#include "dialogs/dialog_directory.hpp"
#include "dialogs/simple_animation_component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/state_dump.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {
namespace {

const char* KindOf(const Dialog* dialog) {
  for (int k = 0; k < static_cast<int>(DialogKind::Count); ++k) {
    const auto kind = static_cast<DialogKind>(k);
    // Compared by address. The caller passes a live dialog, so an empty slot, which is null,
    // cannot match.
    if (DialogDirectory::Find(kind) == dialog) return DialogDirectory::Name(kind);
  }
  return nullptr;
}

// The object's path below the dialog's object ("Panel/Pack1/hint_pack_1/BuyButton").
std::string PathBelow(const SceneObject* object, const SceneObject* top) {
  std::string path;
  // Climbs from the control and puts each name in front: "OkButton" first, then "Panel/OkButton".
  // The dialog's own name is left out, so a control on the dialog's object itself has an empty
  // path.
  for (const SceneObject* o = object; o && o != top; o = o->parent())
    path = path.empty() ? o->name() : o->name() + "/" + path;
  return path;
}

// The first visible label on or under the control, as a player would read it.
std::string CaptionOf(const SceneObject& object) {
  std::vector<Text*> texts;
  object.GetComponentsInChildren(texts);
  for (const Text* t : texts)
    if (!t->text.empty()) return t->text;
  return {};
}

nlohmann::json Control(const SceneObject& object, const SceneObject& top, const char* type) {
  nlohmann::json j{{"name", object.name()}, {"path", PathBelow(&object, &top)}, {"type", type}};
  if (const auto* rt = object.GetComponent<RectTransform>()) {
    const Rect r = rt->screenRect();
    // x and y give the centre, the point to tap: a left edge at 100 with a width of 240 gives 220.
    j["x"] = r.x + r.width / 2;
    j["y"] = r.y + r.height / 2;
    j["width"] = r.width;
    j["height"] = r.height;
  }
  const std::string caption = CaptionOf(object);
  if (!caption.empty()) j["caption"] = caption;
  return j;
}

// Controls on the dialog's own panel; those of a dialog nested in it belong to that one.
template <typename T>
void AddControls(nlohmann::json& out, const Dialog& dialog, const char* type) {
  std::vector<T*> found;
  dialog.gameObject().GetComponentsInChildren(found);
  for (T* c : found) {
    // The search also goes through nested dialogs, so a control counts only when the nearest
    // dialog above it is this one. Otherwise a nested dialog's buttons would be listed twice, as
    // Build lists that dialog too while it is visible.
    if (c->gameObject().template GetComponentInParent<Dialog>() != &dialog) continue;
    nlohmann::json j = Control(c->gameObject(), dialog.gameObject(), type);
    if constexpr (std::is_same_v<T, controls::ToggleControl>) j["value"] = c->Value();
    if constexpr (std::is_same_v<T, Button>) j["interactable"] = c->IsInteractable();
    out.push_back(std::move(j));
  }
}

}  // namespace

void DialogsDump::Register() {
  StateDump::Register(Section, &DialogsDump::Build);
}

nlohmann::json DialogsDump::Build() {
  nlohmann::json dialogs = nlohmann::json::array();
  Engine* engine = Engine::Current();
  // Without an engine the result is an empty list, not null.
  if (!engine) return dialogs;
  for (Scene* scene : engine->LoadedScenes()) {
    for (SceneObject* root : scene->GetRootObjects()) {
      std::vector<Dialog*> found;
      root->GetComponentsInChildren(found);
      for (Dialog* d : found) {
        if (!d->IsVisible()) continue;
        nlohmann::json j{{"name", d->gameObject().name()}, {"scene", scene->name()}};
        if (const char* kind = KindOf(d)) j["kind"] = kind;
        if (const auto* anim = d->GetComponent<SimpleAnimationComponent>()) {
          const AnimState state = anim->AnimationState();
          // A visible panel whose clip has stopped counts as open, whichever way it last played.
          // The words follow the clip's direction, so a black fade reads "opening" while the
          // screen turns black and "closing" while it clears.
          j["state"] = !anim->IsPlaying()            ? "open"
                       : state == AnimState::Forward ? "opening"
                                                     : "closing";
        }
        nlohmann::json buttons = nlohmann::json::array();
        // Two different classes are called Button, and both come out as "button"; only the
        // engine's carries "interactable". The list is grouped by class, so its order is not the
        // order on the panel.
        AddControls<controls::Button>(buttons, *d, "button");
        AddControls<Button>(buttons, *d, "button");
        AddControls<controls::ToggleControl>(buttons, *d, "switch");
        j["buttons"] = std::move(buttons);
        dialogs.push_back(std::move(j));
      }
    }
  }
  return dialogs;
}

}  // namespace quill
