#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quill {

class SceneObject;

// One loaded scene: a name and the root objects it owns.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  size_t rootCount() const { return roots_.size(); }
  std::vector<SceneObject*> GetRootObjects() const;
  // Creates an active root object in this scene.
  SceneObject* CreateRoot(std::string name);

 private:
  friend class SceneObject;
  friend class Engine;
  std::string name_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace quill
