/*
 * Keeps the flag and swaps the image's sprite to match.
 */
#include "dialogs/ui_switch.hpp"

namespace quill {

void UISwitch::Checked(bool value) {
  checked_ = value;
  if (Image* image = TargetImage.Get()) image->sprite = checked_ ? OnSprite : OffSprite;
}

}  // namespace quill
