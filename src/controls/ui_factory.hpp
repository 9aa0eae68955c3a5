#pragma once

#include <string>

#include "platform/engine/math_types.hpp"
#include "platform/engine/render/draw_context.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill::controls {

// Shorthands for building UI trees in code, as the control templates, dialog panels and demo
// scenes do.
class UiFactory {
 public:
  // A UI object anchored at one point of its parent (fractions), with its size and offset.
  static RectTransform* Rect(const std::string& name, SceneObject* parent, Vector2 anchor,
                             Vector2 size, Vector2 position = {0, 0});
  // A UI object covering its parent, less inset on every side.
  static RectTransform* Stretch(const std::string& name, SceneObject* parent, float inset = 0);
  // An image of ui/<sprite>.png ("" for a plain colour).
  static Image* AddImage(RectTransform* rt, const std::string& sprite,
                         Image::Type type = Image::Type::Simple);
  // Text that lets taps through to what is under it.
  static Text* AddText(RectTransform* rt, const std::string& text, float size, Color color,
                       TextAlignment alignment = TextAlignment::MiddleCenter);
};

}  // namespace quill::controls
