/*
 * Builds interface objects in two steps: Rect or Stretch creates the object under a parent and
 * places it, then AddImage or AddText puts a component on it and returns it for further settings.
 */
#include "controls/ui_factory.hpp"

#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill::controls {

RectTransform* UiFactory::Rect(const std::string& name, SceneObject* parent, Vector2 anchor,
                               Vector2 size, Vector2 position) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->SetAnchor(anchor, size, position);
  return rt;
}

RectTransform* UiFactory::Stretch(const std::string& name, SceneObject* parent, float inset) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->StretchToParent(inset);
  return rt;
}

Image* UiFactory::AddImage(RectTransform* rt, const std::string& sprite, Image::Type type) {
  auto* image = rt->gameObject().AddComponent<Image>();
  // The name goes without folder or extension: "panel" loads ui/panel.png. An empty name skips the
  // cache and leaves the sprite null, so the image shows its colour alone.
  image->sprite = sprite.empty() ? nullptr : AssetCache::LoadSprite("ui/" + sprite + ".png");
  image->type = type;
  return image;
}

Text* UiFactory::AddText(RectTransform* rt, const std::string& text, float size, Color color,
                         TextAlignment alignment) {
  auto* t = rt->gameObject().AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = alignment;
  t->raycastTarget = false;
  return t;
}

}  // namespace quill::controls
