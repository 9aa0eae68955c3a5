#pragma once

#include <optional>
#include <string_view>

namespace quill {

// What one animation curve drives. Transform properties go to the scene object itself; the
// others go to whichever component on the object takes them (see AnimationTargets).
enum class AnimatedProperty {
  PositionX,
  PositionY,
  PositionZ,
  ScaleX,
  ScaleY,
  Scale,     // x and y together
  Rotation,  // degrees about z
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  Opacity,     // a canvas group's alpha
  FillAmount,  // a filled image
  Ratio,       // a blend ratio, for components that mix two looks (colour followers)
};

// The names used in animation data ("x", "y", "z", "scaleX", "scaleY", "scale", "rotation",
// "r", "g", "b", "a", "opacity", "fill", "ratio").
std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name);
std::string_view AnimatedPropertyName(AnimatedProperty property);

}  // namespace quill
