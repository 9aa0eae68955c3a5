/*
 * Exempts its object from scene unloading as soon as it wakes.
 */
#include "flow/persist_across_scenes.hpp"

#include "platform/engine/engine.hpp"

namespace quill {

void PersistAcrossScenes::Awake() {
  SceneManager::DontDestroyOnLoad(&gameObject());
}

}  // namespace quill
