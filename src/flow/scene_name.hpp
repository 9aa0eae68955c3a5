#pragma once

namespace quill {

// The game's fixed scenes. A level's picture scene is named by its LocationID.
struct SceneName {
  static constexpr const char* Loader = "Loader";
  static constexpr const char* CleanupLoader = "CleanupLoader";
  static constexpr const char* Hog = "Hog";
};

}  // namespace quill
