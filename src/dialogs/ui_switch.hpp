#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/render/sprite.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/image.hpp"

namespace quill {

// A two-state picture: the image shows OnSprite while checked and OffSprite while not. It has no
// input of its own; whoever owns it flips it.
class UISwitch : public Component {
 public:
  // Optional: without it the switch only keeps its state.
  Ref<Image> TargetImage;
  SpritePtr OnSprite;
  SpritePtr OffSprite;

  bool Checked() const { return checked_; }
  void Checked(bool value);

 private:
  bool checked_ = false;
};

}  // namespace quill
