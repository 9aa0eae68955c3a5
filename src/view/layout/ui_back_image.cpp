/*
 * Sizes a background picture so that it covers the camera's view without distortion. Start applies
 * a sprite already set on Picture, and Setup can be called again to change it.
 */
#include "view/layout/ui_back_image.hpp"

#include "app/config/globals.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill {

void UIBackImage::Start() {
  if (Picture && Picture->sprite) Setup(Picture->sprite);
}

void UIBackImage::Setup(SpritePtr sprite) {
  if (!Picture) return;
  if (!DoNotUseBackColor) Picture->color = Globals::BackColor;
  // A null sprite hides the whole object; a later call with a sprite shows it again.
  if (!sprite) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  Picture->sprite = sprite;
  // The native size has to be in place before the rectangle is read below, because b is taken from
  // it as the picture's own proportion.
  Picture->SetNativeSize();
  Picture->gameObject().SetLocalPosition({0, 0, 0});
  RectTransform* rt = Picture->rectTransform();
  // The member Camera hides the class name here, hence the qualified type.
  const quill::Camera* camera = Camera ? Camera : quill::Camera::main();
  const float sh = static_cast<float>(Device::screenHeight());
  const float a = sh > 0 ? static_cast<float>(Device::screenWidth()) / sh : 0;
  const Rect r = rt->rect();
  const float b = r.height > 0 ? r.width / r.height : 0;
  if (b <= 0) return;
  float h = 2 * (camera ? camera->orthographicSize : sh / 2);
  float w = b * h;
  // With a view height of 1000, a = 2 and b = 1.5, the size starts at 1500 by 1000 and grows by
  // 4/3 to 2000 by about 1333.
  if (a >= b) {
    w *= a / b;
    h *= a / b;
  }
  rt->sizeDelta = {w, h};
}

}  // namespace quill
