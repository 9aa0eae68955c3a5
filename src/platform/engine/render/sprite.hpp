#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/math_types.hpp"
#include "platform/engine/render/texture.hpp"

namespace quill {

// Nine-slice borders in sprite pixels: the corners keep their size, the edges stretch one way
// and the middle both ways.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
  constexpr bool operator==(const SpriteBorder&) const = default;
};

// A piece of a texture: its pixel rectangle (x, y from the texture's top-left corner, as in
// the image file), the pivot as a fraction of that rectangle (0, 0 lower left; 0.5, 0.5 centre)
// and optional nine-slice borders.
struct Sprite {
  std::shared_ptr<const Texture> texture;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  SpriteBorder border;
  std::string name;
  // The colour of every pixel inside the nine-slice borders when they are all one colour
  // (a panel's plain middle), so it can be filled instead of stretched.
  std::optional<Color> flatCentre;

  float width() const { return rect.width; }
  float height() const { return rect.height; }

  // The whole texture, pivot at the centre; a bordered sprite learns whether its middle is flat.
  static std::shared_ptr<Sprite> Whole(std::shared_ptr<const Texture> texture,
                                       SpriteBorder border = {});
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace quill
