#pragma once

namespace quill {

class SceneObject;

// Every dialog of the game screen, built under its canvas in the order they stack: the level's
// own panels first, then the menus, the message box above them, the input block and the black
// fade last.
void AddPlayDialogs(SceneObject* canvas);

}  // namespace quill
