/*
 * Maps animated properties to their names in animation data and back, by linear search through one
 * table that serves both directions.
 */
#include "platform/engine/anim/animated_property.hpp"

#include <array>
#include <utility>

namespace quill {

namespace {
// Order is free, but the size must match the entries: a spare slot would be zero-filled and make
// an empty name parse as PositionX. A property added to the enum needs a row here, or its name
// reads "?".
constexpr std::array<std::pair<AnimatedProperty, std::string_view>, 14> kNames{{
    {AnimatedProperty::PositionX, "x"},
    {AnimatedProperty::PositionY, "y"},
    {AnimatedProperty::PositionZ, "z"},
    {AnimatedProperty::ScaleX, "scaleX"},
    {AnimatedProperty::ScaleY, "scaleY"},
    {AnimatedProperty::Scale, "scale"},
    {AnimatedProperty::Rotation, "rotation"},
    {AnimatedProperty::ColorR, "r"},
    {AnimatedProperty::ColorG, "g"},
    {AnimatedProperty::ColorB, "b"},
    {AnimatedProperty::ColorA, "a"},
    {AnimatedProperty::Opacity, "opacity"},
    {AnimatedProperty::FillAmount, "fill"},
    {AnimatedProperty::Ratio, "ratio"},
}};
}  // namespace

std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name) {
  for (const auto& [p, n] : kNames)
    if (n == name) return p;
  return std::nullopt;
}

std::string_view AnimatedPropertyName(AnimatedProperty property) {
  for (const auto& [p, n] : kNames)
    if (p == property) return n;
  return "?";
}

}  // namespace quill
