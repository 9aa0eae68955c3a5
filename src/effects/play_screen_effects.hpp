#pragma once

namespace quill {

class SceneObject;

// The game screen's own effects, over everything else on its canvas: coins that fly to the
// hint button whenever hints are granted, and the confetti of a won level. Call it after the
// dialogs are built, so the effects draw over them.
void AddPlayScreenEffects(SceneObject* canvas, SceneObject* hintButton);

}  // namespace quill
