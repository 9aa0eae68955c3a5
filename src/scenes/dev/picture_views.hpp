#pragma once

#include <cstdint>
#include <utility>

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
// The two picture cameras stacked as the game lays them out: the whole width, the picture's
// aspect, the first from the screen's middle up and the second below it, gap (a share of the
// screen's height) apart, both cleared with clear, over a backdrop camera cleared with backdrop.
struct StackedPictures {
  Camera* first;
  Camera* second;
};
StackedPictures MakeStackedPictureCameras(Scene& scene, Color backdrop, Color clear, float gap);
// A canvas over the whole screen, above the others, with a controller over each picture view
// (and the event system that feeds them). Its units are set so a picture view is 640 x 400, half
// the 1280 x 800 picture in each direction, which is what a controller's pan limits take.
std::pair<WorldController*, WorldController*> MakePictureControllers(Scene& scene, Camera* first,
                                                                     Camera* second);
// The hub a picture scene finds its cameras, canvas and templates through, on a root "Location"
// that is also the canvas, scaled with the screen from reference.
LocationAPI* MakeLocationHub(Scene& scene, Camera* first, Camera* second, Vector2 reference);

}  // namespace quill
