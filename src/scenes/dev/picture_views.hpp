#pragma once

#include <cstdint>

#include "platform/engine/math_types.hpp"

namespace quill {

class Camera;
class LocationAPI;
class Scene;
class SceneObject;
class WorldController;

// What the check scenes that show a level's pictures build alike: a picture camera (400 units
// high, the given layers, viewport and depth, cleared with the given colour) and an invisible
// surface over a camera's viewport carrying that camera's controller.
Camera* MakePictureCamera(Scene& scene, const char* name, uint32_t mask, Rect viewport, float depth,
                          Color background);
WorldController* MakePictureController(SceneObject* canvas, const char* name, Camera* camera);
// The hub a picture scene finds its cameras, canvas and templates through, on a root "Location"
// that is also the canvas, scaled with the screen from reference.
LocationAPI* MakeLocationHub(Scene& scene, Camera* first, Camera* second, Vector2 reference);

}  // namespace quill
