/*
 * Stores the curves and timed events of a clip and poses an object tree from them. Each path and
 * property pair has one binding, and sampling evaluates the bindings at one time and passes the
 * values to AnimationTargets.
 */
#include "platform/engine/anim/animation_clip.hpp"

#include <algorithm>

#include "platform/engine/anim/animation_targets.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

void AnimationClip::SetCurve(const std::string& path, AnimatedProperty property,
                             AnimationCurve curve) {
  // Read before the curve is moved away. The length only grows here: a curve ending at 1.5
  // stretches a clip of length 1 to 1.5, and replacing it with a shorter one leaves 1.5.
  length_ = std::max(length_, curve.lastTime());
  for (auto& b : bindings_) {
    if (b.path == path && b.property == property) {
      b.curve = std::move(curve);
      return;
    }
  }
  bindings_.push_back({path, property, std::move(curve)});
}

const AnimationCurve* AnimationClip::GetCurve(const std::string& path,
                                              AnimatedProperty property) const {
  for (const auto& b : bindings_)
    if (b.path == path && b.property == property) return &b.curve;
  return nullptr;
}

void AnimationClip::AddEvent(float time, std::string name) {
  // upper_bound puts an event behind those with the same time, so they are told in the order they
  // were added.
  auto it = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const ClipEvent& e) { return t < e.time; });
  events_.insert(it, {time, std::move(name)});
}

void AnimationClip::SampleAnimation(SceneObject& root, float time) const {
  for (const auto& b : bindings_) {
    // Paths are looked up at each sample, and a binding whose child isn't found is skipped
    // silently.
    SceneObject* target = b.path.empty() ? &root : root.FindChild(b.path);
    if (target) AnimationTargets::Apply(*target, b.property, b.curve.Evaluate(time));
  }
}

}  // namespace quill
