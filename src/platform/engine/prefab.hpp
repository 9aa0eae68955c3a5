#pragma once

#include <functional>
#include <string>

#include "platform/engine/math_types.hpp"

namespace quill {

class SceneObject;

// A template object tree, built by a function each time it is instantiated (the scene data
// supplies the function, as an editor's saved template would supply the tree). Copies belong to
// whoever made them and are destroyed by them.
class Prefab {
 public:
  using Builder = std::function<void(SceneObject& root)>;

  Prefab() = default;
  Prefab(std::string name, Builder builder)
      : name_(std::move(name)), builder_(std::move(builder)) {}

  const std::string& name() const { return name_; }
  bool IsValid() const { return static_cast<bool>(builder_); }

  // Builds a copy under parent (nullptr: a root of the active scene) with its origin at
  // worldPosition. The whole copy is built before any of its components wakes.
  SceneObject* Instantiate(SceneObject* parent, Vector3 worldPosition) const;

 private:
  std::string name_;
  Builder builder_;
};

inline SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent, Vector3 worldPosition) {
  return prefab.Instantiate(parent, worldPosition);
}

}  // namespace quill
