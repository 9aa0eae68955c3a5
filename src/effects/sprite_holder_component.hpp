#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/render/sprite.hpp"

namespace quill {

// Keeps a sprite for other elements of the scene to take; it does nothing itself.
class SpriteHolderComponent : public Component {
 public:
  SpritePtr Sprite;
};

}  // namespace quill
