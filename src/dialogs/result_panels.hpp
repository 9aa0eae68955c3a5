#pragma once

namespace quill {

class SceneObject;
class ResultDialog;
class LooseDialog;

// The panels of a won level and of time-up, built from the interface art under a canvas object
// with their clips from anim/clips/result.xml. Each covers the canvas with a dimmed backdrop
// that takes every tap, and fits the narrowest phone canvas (about 480 units wide).
class ResultPanels {
 public:
  static constexpr const char* ClipSet = "result";

  // The title ribbon (level complete, or every level done), the level's number, the mascot on
  // its spinning rays, the like counter with its heart, and OK.
  static ResultDialog* BuildResultDialog(SceneObject* canvas);
  // The title ribbon, the ringing clock, the extra-time button with its video mark and the
  // restart button.
  static LooseDialog* BuildLooseDialog(SceneObject* canvas);
  // Both, the result panel first.
  static void Build(SceneObject* canvas);
};

}  // namespace quill
