#pragma once

namespace quill {

class Camera;
class Scene;
class SceneObject;

// The frame of the play screen ("Hog") that a level's pictures are shown through, built the
// same for the game, the check scenes and the test rigs: a change to it reaches all of them.

// The picture cameras: one per picture, 400 units high (a whole picture's height), each on its
// picture's render layer and cleared with the paper colour, over the backdrop that colours the
// screen round pictures narrower than it. The backdrop and the second camera start switched off:
// the screen shows them once it has laid out the viewports. A picture camera keeps its picture's
// groups as one assembled picture and draws the marks and pointers over it.
struct PlayCameras {
  Camera* backdrop = nullptr;
  Camera* first = nullptr;
  Camera* second = nullptr;
};
PlayCameras BuildPlayCameras(Scene& scene);

// The canvas over the pictures: scaled with the screen from 1080 units across, with its
// raycaster and the level's own input block (the pictures' controllers are on it too, so a
// block keeps their taps as well). The hub goes on it (AttachLocationHub).
SceneObject* BuildPlayCanvas(Scene& scene);

}  // namespace quill
