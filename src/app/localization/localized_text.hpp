#pragma once

#include "app/localization/string_name.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

class Text;

// Fills a static label from the string table once, when the label starts; texts are not
// refreshed later, the language being fixed for the run.
class LocalizedText : public Component {
 public:
  StringName term = StringName::Hint;
  // The label to fill; the Text on this object when the scene assigns none.
  Ref<Text> label;

 protected:
  void Start() override;
};

}  // namespace quill
