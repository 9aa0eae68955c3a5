#pragma once

namespace quill {

class SceneObject;
class BlackDialog;
class BlockDialog;
class LoaderDialog;
class MessageBoxDialog;

// The panels of the framework's dialogs, built from the interface art under a canvas object,
// with their clips from anim/clips/dialogs.xml. Each panel covers the canvas; build the message
// box after what it must cover, and the black fade last.
class DialogPanels {
 public:
  static constexpr const char* ClipSet = "dialogs";

  // A dimmed full-screen area (a tap there answers a Yes/No box with No), the panel with its
  // title bar, message, update picture and the OK, Yes and No buttons.
  static MessageBoxDialog* BuildMessageBox(SceneObject* canvas);
  static BlackDialog* BuildBlackDialog(SceneObject* canvas);
  static BlockDialog* BuildBlockDialog(SceneObject* canvas);
  static LoaderDialog* BuildLoaderDialog(SceneObject* canvas);
};

}  // namespace quill
