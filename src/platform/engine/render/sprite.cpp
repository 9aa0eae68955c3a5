#include "platform/engine/render/sprite.hpp"

namespace quill {

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<const Texture> texture, SpriteBorder border) {
  auto s = std::make_shared<Sprite>();
  if (texture) {
    s->rect = Rect(0, 0, float(texture->width()), float(texture->height()));
    s->name = texture->name();
  }
  s->texture = std::move(texture);
  s->border = border;
  return s;
}

}  // namespace quill
