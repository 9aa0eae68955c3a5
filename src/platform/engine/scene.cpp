/*
 * Owns a scene's root objects and hands out plain pointers to them, which stay valid only while
 * the scene keeps the object.
 */
#include "platform/engine/scene.hpp"

#include "platform/engine/scene_object.hpp"

namespace quill {

// Defined here because deleting the roots needs the complete SceneObject type, which the header
// only declares.
Scene::~Scene() = default;

std::vector<SceneObject*> Scene::GetRootObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) {
    // Roots marked destroyed can still sit in roots_, so rootCount() may exceed this list's size.
    if (!r->IsDestroyed()) out.push_back(r.get());
  }
  return out;
}

SceneObject* Scene::CreateRoot(std::string name) {
  roots_.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), this)));
  return roots_.back().get();
}

}  // namespace quill
