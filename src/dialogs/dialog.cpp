/*
 * Shows and hides dialogs by activating their objects, routes the back key to a single panel, and
 * pairs input blocks with the callbacks that release them. Construction enters a dialog in
 * DialogStack and destruction takes it out, so Update can ask there which panel is in front.
 * Animated dialogs call FinishPlayUnderWay before showing again and Closing before closing again.
 */
#include "dialogs/dialog.hpp"

#include "app/input/ui_manager.hpp"
#include "dialogs/dialog_stack.hpp"
#include "dialogs/loader_dialog.hpp"
#include "dialogs/simple_animation_component.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"

namespace quill {

namespace {

UIManager* Manager() {
  UIManager* manager = UIManager::Instance();
  static bool told = false;
  if (!manager && !told) {
    Log::Warning("No UIManager in the scene: dialogs open and close without blocking input");
    told = true;
  }
  return manager;
}

}  // namespace

void Dialog::BlockInput() {
  if (UIManager* m = Manager()) m->Block(false);
}

void Dialog::UnblockInput() {
  if (UIManager* m = Manager()) m->Unblock();
}

// Direction alone is not enough: a driver still at Backward whose callback has been cleared no
// longer counts as closing.
bool Dialog::Closing(const SimpleAnimationComponent* anim) {
  return anim && anim->AnimationState() == AnimState::Backward && anim->BackwardEndedEvent.IsSet();
}

// At most one side runs. A close's callback may hide the panel, so this must come before a new
// show activates it.
void Dialog::FinishPlayUnderWay(SimpleAnimationComponent* anim) {
  if (!anim) return;
  if (Closing(anim)) {
    anim->BackwardEndedEvent.Invoke();
  } else if (anim->AnimationState() == AnimState::Forward && anim->ForwardEndedEvent.IsSet()) {
    anim->ForwardEndedEvent.Invoke();
  }
}

Dialog::Dialog() {
  DialogStack::Enter(this);
}

Dialog::~Dialog() {
  DialogStack::Leave(this);
}

bool Dialog::IsVisible() const {
  return owner() && gameObject().activeInHierarchy();
}

void Dialog::Awake() {
  gameObject().SetLocalPosition({0, 0, 0});
}

void Dialog::Show() {
  gameObject().SetLocalPosition({0, 0, 0});
  gameObject().SetActive(true);
}

void Dialog::Hide() {
  gameObject().SetActive(false);
}

void Dialog::Update() {
  if (!Input::BackKeyDown()) return;
  if (UIManager* m = UIManager::Instance(); m && m->Blocked()) return;
  if (TutorialMode) return;
  if (LoaderDialog* loader = LoaderDialog::Instance();
      loader && loader->gameObject().activeInHierarchy())
    return;
  // The panel on top answers, and it alone: back over a message box opened from the shop
  // closes the box, not the shop under it.
  if (DialogStack::FrontMost() != this) return;
  // Comes before CloseDialog, which can hide this panel and leave another in front whose Update
  // runs later in the same frame.
  Input::UseBackKey();
  CloseDialog();
}

void Dialog::CloseDialog() {}

void Dialog::CloseNow() {
  Hide();
}

}  // namespace quill
