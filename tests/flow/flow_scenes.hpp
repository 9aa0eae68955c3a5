#pragma once

#include <map>
#include <string>
#include <vector>

#include "flow/cleanup_loader.hpp"
#include "flow/scene_name.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "scenes/cleanup_loader_scene.hpp"
#include "support/app_fixture.hpp"

namespace quill::test {

// The cleanup scene, with stand-ins for the game scene and for the fixture configuration's
// picture scenes, each build recorded with the game time it happened at. The fixture's
// configuration holder is kept across loads, as the start-up scene keeps the game's. Puts the
// cleanup request back when it ends.
struct FlowScenes {
  explicit FlowScenes(AppFixture& app) {
    Engine& engine = app.engine;
    if (app.dataBase) SceneManager::DontDestroyOnLoad(&app.dataBase->gameObject());
    RegisterCleanupLoaderScene(engine);
    for (const char* name : {SceneName::Hog, "Kitchen", "Garden", "Aquarium"}) {
      engine.RegisterScene(name, [this, name](Scene& scene) {
        scene.CreateRoot(std::string(name) + "StandIn");
        built.push_back({name, Time::time()});
      });
    }
  }
  ~FlowScenes() { CleanupLoader::Reset(); }
  FlowScenes(const FlowScenes&) = delete;
  FlowScenes& operator=(const FlowScenes&) = delete;

  struct Build {
    std::string name;
    float time;
  };
  std::vector<Build> built;

  static std::vector<std::string> Loaded(Engine& engine) {
    std::vector<std::string> names;
    for (Scene* scene : engine.LoadedScenes()) {
      if (scene != &engine.persistentScene()) names.push_back(scene->name());
    }
    return names;
  }
};

}  // namespace quill::test
