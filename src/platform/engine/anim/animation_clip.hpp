#pragma once

#include <string>
#include <vector>

#include "platform/engine/anim/animated_property.hpp"
#include "platform/engine/anim/animation_curve.hpp"

namespace quill {

class SceneObject;

enum class WrapMode {
  Once,          // stops at the end (or, played backwards, at the start)
  Loop,          // starts over
  ClampForever,  // holds the last pose and keeps counting as playing
};

// Keyed curves over named properties of an object and its descendants, with named events at
// given times. Clips are shared: many players may play one clip.
class AnimationClip {
 public:
  struct Binding {
    std::string path;  // child path below the animated object ("" for the object itself)
    AnimatedProperty property;
    AnimationCurve curve;
  };
  struct ClipEvent {
    float time;
    std::string name;
  };

  AnimationClip() = default;
  explicit AnimationClip(std::string name, float length = 0, WrapMode wrap = WrapMode::Once)
      : name(std::move(name)), wrapMode(wrap), length_(length) {}

  std::string name;
  // The longest of the given length and the last key of any curve.
  float length() const { return length_; }
  void SetLength(float length) { length_ = length; }
  WrapMode wrapMode = WrapMode::Once;

  // Adding a curve for a path and property already bound replaces it.
  void SetCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve);
  const AnimationCurve* GetCurve(const std::string& path, AnimatedProperty property) const;
  const std::vector<Binding>& bindings() const { return bindings_; }

  void AddEvent(float time, std::string name);
  const std::vector<ClipEvent>& events() const { return events_; }

  // Writes every curve's value at time to the objects below root.
  void SampleAnimation(SceneObject& root, float time) const;

 private:
  float length_ = 0;
  std::vector<Binding> bindings_;
  std::vector<ClipEvent> events_;
};

}  // namespace quill
