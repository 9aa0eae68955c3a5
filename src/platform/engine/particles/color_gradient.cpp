/*
 * Keeps colour keys sorted by time and finds the pair around a given time by binary search to
 * blend them.
 */
#include "platform/engine/particles/color_gradient.hpp"

#include <algorithm>

namespace quill {

ColorGradient::ColorGradient(std::initializer_list<Key> keys) {
  for (const auto& k : keys)
    AddKey(k.time, k.color);
}

void ColorGradient::AddKey(float time, Color color) {
  // A key with an equal time goes after the existing one, so two such keys make a hard step in the
  // order added.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Key& k) { return t < k.time; });
  keys_.insert(it, {time, color});
}

Color ColorGradient::Evaluate(float t) const {
  if (keys_.empty()) return Color::White();
  if (t <= keys_.front().time) return keys_.front().color;
  if (t >= keys_.back().time) return keys_.back().color;
  // The end checks leave t strictly between the first and last key, so next has a key before it.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float v, const Key& k) { return v < k.time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  const float span = b.time - a.time;
  return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1);
}

}  // namespace quill
