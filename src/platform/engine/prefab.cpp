/*
 * Builds a new object tree from a stored builder function, or logs an error and returns nullptr
 * without one.
 */
#include "platform/engine/prefab.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

SceneObject* Prefab::Instantiate(SceneObject* parent, Vector3 worldPosition) const {
  if (!builder_) {
    Log::Error("Instantiate: empty template " + name_);
    return nullptr;
  }
  Engine* engine = Engine::Current();
  engine->BeginAwakeBatch();
  SceneObject* root = SceneObject::Create(name_ + "(Clone)", parent);
  // The position is set before the builder runs, so the builder sees the root in place.
  root->SetPosition(worldPosition);
  builder_(*root);
  engine->EndAwakeBatch();
  return root;
}

}  // namespace quill
