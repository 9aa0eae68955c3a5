#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

class SimpleAnimationComponent;

// A panel that comes and goes: shown by activating its object, hidden by deactivating it. While
// active and drawn in front of every other visible panel it routes the back key to
// CloseDialog, unless input is blocked, the dialog is in tutorial mode or the loader is up.
class Dialog : public Component {
 public:
  Dialog();
  ~Dialog() override;

  // Raised by dialogs that tell their plain hide (the message box).
  Event<> HidedEvent;
  // Set only by scene data: the dialog ignores the back key, and the play session refuses
  // pause, shop, invite and exit requests while it is set.
  bool TutorialMode = false;

  // The object is active, itself and all its parents.
  bool IsVisible() const;

  // Puts the panel at its parent's origin and activates it.
  virtual void Show();
  // Deactivates the panel; animated dialogs override it with their close.
  virtual void Hide();
  // What the back key does for this dialog; nothing unless a dialog says.
  virtual void CloseDialog();
  // Hides at once, without animation.
  virtual void CloseNow();
  // A panel the player deals with: it takes the back key when in front and stops play behind
  // it. Fades and blockers are not panels.
  virtual bool IsPanel() const { return true; }

  // The input block every animated open and close holds while it moves; a scene without a
  // UIManager runs its dialogs unblocked (told once).
  static void BlockInput();
  static void UnblockInput();

  // A close of this driver has started and not yet been told.
  static bool Closing(const SimpleAnimationComponent* anim);
  // Tells the end of the play under way now (its block given back, a close's panel put away),
  // so that a new show neither takes a second block nor is undone by the old play's end.
  static void FinishPlayUnderWay(SimpleAnimationComponent* anim);

 protected:
  // When the dialog object is created: the panel goes to its parent's origin.
  void Awake() override;
  // Back-key routing, every frame while active.
  void Update() override;
};

}  // namespace quill
