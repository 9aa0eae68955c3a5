#pragma once

#include <array>
#include <string>

#include "platform/engine/math_types.hpp"
#include "platform/engine/render/sprite.hpp"

namespace quill {

class SceneObject;

enum class BlendMode { Standard, Additive, Multiply };

// Four corners in the current drawing space, in the order lower-left, lower-right, upper-right,
// upper-left of the source rectangle (a flipped or rotated quad simply lists them moved).
using Quad = std::array<Vector2, 4>;

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A run of UTF-8 text laid out inside a box of the current space.
struct TextRun {
  std::string text;
  Rect box;
  float fontSize = 24;
  Color color{0, 0, 0, 1};
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;
  bool bold = false;
  bool operator==(const TextRun&) const = default;
};

// What a drawable draws with. Under a camera the current space is the world (one unit per
// sprite pixel at orthographicSize = half the screen height); under a canvas it is canvas
// pixels. Everything drawn is clipped to the camera's viewport or the canvas's screen.
class DrawContext {
 public:
  virtual ~DrawContext() = default;

  // Draws source pixels of texture (x, y from its top-left corner) onto the quad, multiplied by
  // tint. A null texture fills the quad with tint.
  virtual void DrawQuad(const Texture* texture, Rect source, const Quad& corners, Color tint,
                        BlendMode blend) = 0;
  virtual void DrawText(const TextRun& run) = 0;
  // The current space's point in screen pixels (origin lower left).
  virtual Vector2 ToScreen(Vector2 point) const = 0;
  // Screen pixels per unit of the current space, for things that must stay crisp.
  virtual float PixelsPerUnit() const = 0;

  void FillQuad(const Quad& corners, Color color, BlendMode blend = BlendMode::Standard) {
    DrawQuad(nullptr, {}, corners, color, blend);
  }
  void FillRect(Rect rect, Color color, BlendMode blend = BlendMode::Standard);
  // The sprite at one unit per pixel around its pivot, placed by the object's world transform.
  void DrawSprite(const Sprite& sprite, const SceneObject& placement, Color tint,
                  BlendMode blend = BlendMode::Standard, bool flipX = false, bool flipY = false);
  // The sprite stretched over an axis-aligned rectangle of the current space.
  void DrawSpriteInRect(const Sprite& sprite, Rect rect, Color tint,
                        BlendMode blend = BlendMode::Standard);

  // Quad corners of a sprite around its pivot under the object's world transform.
  static Quad SpriteQuad(const Sprite& sprite, const SceneObject& placement, bool flipX = false,
                         bool flipY = false);
};

// Something a camera draws: a component that also derives from Drawable is found on the
// layers a camera culls for, and drawn by ascending sortingOrder, then in hierarchy order
// (parents before children, siblings in order). Draw must not change the scene.
class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual void Draw(DrawContext& context) const = 0;
  virtual int sortingOrder() const { return 0; }
};

}  // namespace quill
