#pragma once

#include <string>

#include "platform/engine/render/sprite.hpp"
#include "platform/engine/ui/graphic.hpp"

namespace quill {

class RectTransform;

// A sprite (or a plain colour without one) over the object's rectangle: stretched whole
// (Simple), as a nine-slice whose corners keep their size in canvas units (Sliced), or cut
// from the left to fillAmount of its width (Filled).
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  SpritePtr sprite;
  Type type = Type::Simple;
  float fillAmount = 1;

  // A new image on rt's object: the sprite at path (none when empty), drawn as type in colour.
  static Image* AddTo(RectTransform* rt, const std::string& path, Type type = Type::Simple,
                      Color color = Color::White());

  void Draw(DrawContext& context) const override;
  // The rectangle size that shows the sprite at one canvas unit per pixel.
  void SetNativeSize();
};

}  // namespace quill
