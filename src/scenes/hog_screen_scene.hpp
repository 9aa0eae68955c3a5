#pragma once

namespace quill {

class Engine;
class Scene;

// The game scene "Hog": the differences screen of a portrait phone with its hub, cameras,
// camera controllers, panels and every dialog of play. The level's picture scene is loaded
// beside it.
void RegisterHogScreenScene(Engine& engine);
void BuildHogScreenScene(Scene& scene);

}  // namespace quill
