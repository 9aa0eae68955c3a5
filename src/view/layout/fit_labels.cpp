/*
 * Attaches the width-keeping component to labels found by path below a root, and does nothing for
 * a null root.
 */
#include "view/layout/fit_labels.hpp"

#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/text.hpp"
#include "view/layout/text_autoscale.hpp"

namespace quill {

void FitLabelsToWidth(SceneObject* root, std::initializer_list<const char*> paths) {
  if (!root) return;
  for (const char* path : paths) {
    SceneObject* label = root->FindChild(path);
    if (!label || !label->GetComponent<Text>()) {
      Log::Warning(std::string("FitLabelsToWidth: no label at ") + path);
      continue;
    }
    // A TextAutoscale already there is kept with the width and font size it recorded, so repeated
    // calls add no second one.
    if (!label->GetComponent<TextAutoscale>()) label->AddComponent<TextAutoscale>();
  }
}

}  // namespace quill
