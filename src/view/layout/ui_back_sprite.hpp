#pragma once

#include "platform/engine/component.hpp"

namespace quill {

class SpriteRenderer;

// A background sprite that widens to cover screens wider than itself.
class UIBackSprite : public Component {
 public:
  quill::SpriteRenderer* SpriteRenderer = nullptr;

  void Setup();
};

}  // namespace quill
