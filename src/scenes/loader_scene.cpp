#include "scenes/loader_scene.hpp"

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {
namespace {

// Marks the start of the run in the log; the managers of the game join this scene as they are
// built.
class LoaderStart : public Component {
 protected:
  void Start() override { Log::Message("Loader started"); }
};

}  // namespace

void RegisterLoaderScene(Engine& engine) {
  engine.RegisterScene("Loader", [](Scene& scene) {
    SceneObject* root = scene.CreateRoot("Loader");
    root->AddComponent<LoaderStart>();
  });
}

}  // namespace quill
