#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/render/sprite.hpp"

namespace quill {

class Camera;
class Image;

// A full-screen background picture: it fills the view's height and, on screens wider than
// the picture, grows until it fills the width too, keeping its proportions. Tinted with the
// game's background colour unless told not to.
class UIBackImage : public Component {
 public:
  Image* Picture = nullptr;
  bool DoNotUseBackColor = false;
  // Empty: the main camera.
  quill::Camera* Camera = nullptr;

  void Setup(SpritePtr sprite);

 protected:
  void Start() override;
};

}  // namespace quill
