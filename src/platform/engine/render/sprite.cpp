/*
 * Builds sprites that span a whole texture and, for bordered ones, scans the area inside the
 * borders to see whether it is a single colour.
 */
#include "platform/engine/render/sprite.hpp"

#include <cmath>
#include <cstdint>

namespace quill {

namespace {

// Gives nullopt when the pixels are absent, the centre is empty or it leaves the texture. Rows run
// from the top, so the top border is added to y. Rounding goes inwards to skip partly covered
// pixels: width 64 with left 10.5 and right 10 checks columns 11 to 53.
std::optional<Color> FlatColour(const Texture& t, Rect rect, const SpriteBorder& b) {
  if (!t.hasPixels() || t.pixels().empty()) return std::nullopt;
  const int x0 = int(std::ceil(rect.x + b.left)), x1 = int(std::floor(rect.xMax() - b.right));
  const int y0 = int(std::ceil(rect.y + b.top)), y1 = int(std::floor(rect.yMax() - b.bottom));
  if (x0 >= x1 || y0 >= y1 || x0 < 0 || y0 < 0 || x1 > t.width() || y1 > t.height())
    return std::nullopt;
  const auto* px = reinterpret_cast<const uint32_t*>(t.pixels().data());
  const uint32_t first = px[size_t(y0) * t.width() + x0];
  for (int y = y0; y < y1; ++y) {
    const uint32_t* row = px + size_t(y) * t.width();
    for (int x = x0; x < x1; ++x) {
      if (row[x] != first) return std::nullopt;
    }
  }
  // Reading the pixel back byte by byte yields R, G, B, A whatever the machine's byte order.
  const auto* c = reinterpret_cast<const uint8_t*>(&first);
  return Color{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<const Texture> texture, SpriteBorder border) {
  auto s = std::make_shared<Sprite>();
  if (texture) {
    s->rect = Rect(0, 0, float(texture->width()), float(texture->height()));
    s->name = texture->name();
  }
  s->texture = std::move(texture);
  s->border = border;
  // The parameter was moved from above, so only s->texture is valid here. If a device has already
  // taken the pixels, flatCentre stays unset.
  if (!border.IsZero() && s->texture) s->flatCentre = FlatColour(*s->texture, s->rect, border);
  return s;
}

}  // namespace quill
