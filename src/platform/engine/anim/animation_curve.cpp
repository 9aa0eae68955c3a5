/*
 * Keeps keys sorted with unique times and evaluates the value between them. AddKey upholds that
 * order, on which the binary searches in AddKey and Evaluate rely.
 */
#include "platform/engine/anim/animation_curve.hpp"

#include <algorithm>

namespace quill {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (const auto& k : keys)
    AddKey(k);
}

int AnimationCurve::AddKey(Keyframe key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    it = keys_.insert(it, key);
  }
  return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value, KeyInterpolation interpolation) {
  return AddKey(Keyframe{time, value, 0, 0, interpolation});
}

// Uses the neighbours as they are now, so call it once they are in place; keys added later don't
// update the tangents. With values 0, 1, 4 at times 0, 1, 2 the middle key's slopes are 1 and 3:
// weight 0 gives 2, weight 0.5 gives 2.5. A lone key gets 0.
void AnimationCurve::SmoothTangents(int index, float weight) {
  if (index < 0 || index >= length()) return;
  auto slope = [this](int a, int b) {
    const float dt = keys_[b].time - keys_[a].time;
    return dt > 0 ? (keys_[b].value - keys_[a].value) / dt : 0.0f;
  };
  const bool hasPrev = index > 0;
  const bool hasNext = index + 1 < length();
  float tangent = 0;
  if (hasPrev && hasNext) {
    tangent = (1 - weight) * 0.5f * slope(index - 1, index) +
              (1 + weight) * 0.5f * slope(index, index + 1);
  } else if (hasPrev) {
    tangent = slope(index - 1, index);
  } else if (hasNext) {
    tangent = slope(index, index + 1);
  }
  keys_[index].inTangent = keys_[index].outTangent = tangent;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // These two returns also guarantee that the search below finds a key on both sides of time.
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float dt = b.time - a.time;
  const float s = dt > 0 ? (time - a.time) / dt : 1;
  switch (a.interpolation) {
    case KeyInterpolation::Constant:
      return a.value;
    case KeyInterpolation::Linear:
      return a.value + (b.value - a.value) * s;
    case KeyInterpolation::Cubic:
      break;
  }
  // Hermite weights over s from 0 to 1. Tangents are per second, so dt scales them to the segment.
  // With flat tangents and values 0 and 8, s = 0.25 gives 0.15625 * 8 = 1.25, where a straight
  // line gives 2.
  const float s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent +
         (3 * s2 - 2 * s3) * b.value + (s3 - s2) * dt * b.inTangent;
}

// The times may come in either order; if they are equal, one key remains, with v1.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  AnimationCurve c;
  c.AddKey(t0, v0, KeyInterpolation::Linear);
  c.AddKey(t1, v1, KeyInterpolation::Linear);
  return c;
}

// One key is enough, since Evaluate holds its value on both sides. Its time of 0 means the curve
// doesn't lengthen a clip it is added to.
AnimationCurve AnimationCurve::Constant(float value) {
  AnimationCurve c;
  c.AddKey(0, value, KeyInterpolation::Constant);
  return c;
}

}  // namespace quill
