#pragma once

#include <vector>

namespace quill {

enum class KeyInterpolation {
  Cubic,     // Hermite between this key's out-tangent and the next key's in-tangent
  Linear,    // straight to the next key
  Constant,  // hold this key's value until the next key
};

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope (value per second) arriving at the key
  float outTangent = 0;  // slope leaving it
  // How the segment from this key to the next is drawn.
  KeyInterpolation interpolation = KeyInterpolation::Cubic;
};

// A value keyed over time. Before the first key and after the last one it holds their values.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Keeps keys sorted by time; a key at the time of an existing one replaces it. Answers the
  // key's index.
  int AddKey(Keyframe key);
  int AddKey(float time, float value, KeyInterpolation interpolation = KeyInterpolation::Cubic);
  // Sets both tangents of a key from the slopes to its neighbours: weight 0 takes their
  // average, 1 the slope to the next key, -1 the slope from the previous one; weights beyond
  // that extrapolate the same blend, (1 - w) / 2 of the incoming plus (1 + w) / 2 of the
  // outgoing slope. A key with one neighbour takes that slope.
  void SmoothTangents(int index, float weight);

  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  float firstTime() const { return keys_.empty() ? 0 : keys_.front().time; }
  float lastTime() const { return keys_.empty() ? 0 : keys_.back().time; }

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float value);

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace quill
