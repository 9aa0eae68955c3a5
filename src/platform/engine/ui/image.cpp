#include "platform/engine/ui/image.hpp"

#include <algorithm>

#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill {

namespace {

Quad MapRect(const Affine2& m, Rect r) {
  return {m * Vector2{r.x, r.y}, m * Vector2{r.xMax(), r.y}, m * Vector2{r.xMax(), r.yMax()},
          m * Vector2{r.x, r.yMax()}};
}

}  // namespace

void Image::Draw(DrawContext& context) const {
  const RectTransform* rt = rectTransform();
  if (!rt || color.a <= 0) return;
  const Rect r = rt->rect();
  const Affine2 m = rt->LocalToWorld();
  const Texture* tex = sprite ? sprite->texture.get() : nullptr;
  const Rect src = sprite ? sprite->rect : Rect{};

  if (type == Type::Filled) {
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    const Rect part{r.x, r.y, r.width * f, r.height};
    const Rect srcPart{src.x, src.y, src.width * f, src.height};
    context.DrawQuad(tex, srcPart, MapRect(m, part), color, BlendMode::Standard);
    return;
  }
  if (type == Type::Simple || !sprite || sprite->border.IsZero()) {
    context.DrawQuad(tex, src, MapRect(m, r), color, BlendMode::Standard);
    return;
  }

  // Nine slices. Source rows run from the texture's top; destination rows from the bottom.
  const SpriteBorder& b = sprite->border;
  // A rectangle smaller than its borders shrinks the borders in proportion, never overlaps.
  const float kx = std::min(1.0f, r.width / std::max(1.0f, b.left + b.right));
  const float ky = std::min(1.0f, r.height / std::max(1.0f, b.bottom + b.top));
  const float dx[4] = {r.x, r.x + b.left * kx, r.xMax() - b.right * kx, r.xMax()};
  const float dy[4] = {r.y, r.y + b.bottom * ky, r.yMax() - b.top * ky, r.yMax()};
  const float sx[4] = {src.x, src.x + b.left, src.xMax() - b.right, src.xMax()};
  // Source y of the bottom edge, bottom border top, top border bottom, top edge.
  const float sy[4] = {src.yMax(), src.yMax() - b.bottom, src.y + b.top, src.y};
  // Every piece's corners come from the same edge values, so neighbours meet on exactly the
  // same mapped edge and the device, rounding each edge once, gives them one pixel boundary.
  Vector2 corner[4][4];
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i)
      corner[j][i] = m * Vector2{dx[i], dy[j]};
  }
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (dx[i + 1] <= dx[i] || dy[j + 1] <= dy[j]) continue;
      const Rect s{sx[i], sy[j + 1], sx[i + 1] - sx[i], sy[j] - sy[j + 1]};
      if (s.width <= 0 || s.height <= 0) continue;
      const Quad d{corner[j][i], corner[j][i + 1], corner[j + 1][i + 1], corner[j + 1][i]};
      // A plain middle is a fill: nothing to sample, and no blending when it is opaque.
      if (i == 1 && j == 1 && sprite->flatCentre) {
        const Color f = *sprite->flatCentre;
        context.FillQuad(d, {f.r * color.r, f.g * color.g, f.b * color.b, f.a * color.a});
        continue;
      }
      context.DrawQuad(tex, s, d, color, BlendMode::Standard);
    }
  }
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = {sprite->rect.width, sprite->rect.height};
}

Image* Image::AddTo(RectTransform* rt, const std::string& path, Type type, Color color) {
  auto* image = rt->gameObject().AddComponent<Image>();
  image->sprite = path.empty() ? nullptr : AssetCache::LoadSprite(path);
  image->type = type;
  image->color = color;
  return image;
}

}  // namespace quill
