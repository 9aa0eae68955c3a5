/*
 * Writes an animated value to whatever on a scene object can show it. Apply offers the value down
 * a chain, from the object's AnimationTarget components through the built-in drawing components
 * and the registered writers to the transform, and stops at the first taker. ApplySprite has only
 * the sprite writers to ask.
 */
#include "platform/engine/anim/animation_targets.hpp"

#include "platform/engine/render/sprite_renderer.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/graphic.hpp"
#include "platform/engine/ui/image.hpp"

namespace quill {

namespace {

// Answering false for a property that is not a colour channel lets a position, say, pass on to the
// transform.
bool SetChannel(Color& c, AnimatedProperty property, float value) {
  switch (property) {
    case AnimatedProperty::ColorR:
      c.r = value;
      return true;
    case AnimatedProperty::ColorG:
      c.g = value;
      return true;
    case AnimatedProperty::ColorB:
      c.b = value;
      return true;
    case AnimatedProperty::ColorA:
      c.a = value;
      return true;
    default:
      return false;
  }
}

// The engine's own drawing components.
bool ApplyToStandardComponents(SceneObject& object, AnimatedProperty property, float value) {
  switch (property) {
    case AnimatedProperty::Opacity:
      if (auto* g = object.GetComponent<CanvasGroup>()) {
        g->alpha = value;
        return true;
      }
      // Without a CanvasGroup the registered writers still get their turn.
      return false;
    case AnimatedProperty::FillAmount:
      if (auto* i = object.GetComponent<Image>()) {
        i->fillAmount = value;
        return true;
      }
      return false;
    default:
      break;
  }
  if (auto* g = object.GetComponent<Graphic>()) return SetChannel(g->color, property, value);
  if (auto* r = object.GetComponent<SpriteRenderer>()) return SetChannel(r->color, property, value);
  return false;
}

}  // namespace

bool AnimationTargets::Apply(SceneObject& object, AnimatedProperty property, float value) {
  for (const auto& c : object.components()) {
    // A destroyed component can still be in the list and must not swallow the value.
    if (c->IsDestroyed()) continue;
    if (auto* t = dynamic_cast<AnimationTarget*>(c.get());
        t && t->SetAnimatedValue(property, value))
      return true;
  }
  if (ApplyToStandardComponents(object, property, value)) return true;
  for (const auto& w : writers_)
    if (w(object, property, value)) return true;
  // Both vectors are read whole because the cases below change single axes; the rest is written
  // back as it was.
  Vector3 p = object.localPosition();
  Vector3 s = object.localScale();
  switch (property) {
    case AnimatedProperty::PositionX:
      p.x = value;
      break;
    case AnimatedProperty::PositionY:
      p.y = value;
      break;
    case AnimatedProperty::PositionZ:
      p.z = value;
      break;
    case AnimatedProperty::ScaleX:
      s.x = value;
      break;
    case AnimatedProperty::ScaleY:
      s.y = value;
      break;
    case AnimatedProperty::Scale:
      // Depth keeps its scale: a value of 2 on (1, 1, 1) gives (2, 2, 1).
      s.x = s.y = value;
      break;
    case AnimatedProperty::Rotation:
      object.SetLocalRotation(value);
      return true;
    default:
      return false;
  }
  object.SetLocalPosition(p);
  object.SetLocalScale(s);
  return true;
}

bool AnimationTargets::ApplySprite(SceneObject& object, const std::string& sprite) {
  for (const auto& w : spriteWriters_)
    if (w(object, sprite)) return true;
  return false;
}

}  // namespace quill
