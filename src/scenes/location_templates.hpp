#pragma once

namespace quill {

class Camera;
class LocationAPI;
class SceneObject;

// The marks and pointers that the pictures of a level show, as the game screen's hub holds
// them: the found mark, the hint pointer, the two tutorial tap pointers, the tutorial zoom
// pointer and the miss effect's penalty label.
void SetLocationTemplates(LocationAPI& hub);

// The hub a level's pictures find their cameras, canvas and templates through, put on canvas (an
// object with a RectTransform and a Canvas). The play screen, the check scenes and the test rigs
// all build it here, so what the pictures are coupled to is the game's own wiring everywhere.
LocationAPI* AttachLocationHub(SceneObject& canvas, Camera* first, Camera* second);

}  // namespace quill
