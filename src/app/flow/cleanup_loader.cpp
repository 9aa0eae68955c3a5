/*
 * Notes the requested scene and whether to show ads, then loads the CleanupLoader scene; Reset
 * clears both notes.
 */
#include "app/flow/cleanup_loader.hpp"

#include "app/flow/scene_name.hpp"
#include "platform/engine/engine.hpp"

namespace quill {

void CleanupLoader::LoadScene(const std::string& sceneName, bool showAds) {
  ShowAds_ = showAds;
  SceneName_ = sceneName;
  SceneManager::LoadScene(SceneName::CleanupLoader);
}

void CleanupLoader::Reset() {
  ShowAds_ = false;
  SceneName_.clear();
}

void CleanupLoader::Start() {}

}  // namespace quill
