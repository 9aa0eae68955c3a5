#include "scenes/game_scenes.hpp"

#include "scenes/loader_scene.hpp"

namespace quill {

void RegisterGameScenes(Engine& engine) { RegisterLoaderScene(engine); }

}  // namespace quill
