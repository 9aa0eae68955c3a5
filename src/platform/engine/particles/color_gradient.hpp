#pragma once

#include <vector>

#include "platform/engine/math_types.hpp"

namespace quill {

// Colours keyed over [0, 1], blended linearly between keys and held beyond the ends. With no
// keys it is white.
class ColorGradient {
 public:
  struct Key {
    float time;
    Color color;
  };
  ColorGradient() = default;
  ColorGradient(std::initializer_list<Key> keys);

  void AddKey(float time, Color color);
  Color Evaluate(float t) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace quill
