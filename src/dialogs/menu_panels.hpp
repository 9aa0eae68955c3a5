#pragma once

namespace quill {

class SceneObject;
class ExitDialog;
class InviteDialog;
class PauseDialog;
class RateUsDialog;
class RecordDialog;
class ShopDialog;
class StartDialog;

// The panels of the menus the play screen opens (shop, pause and settings, invite, rate, exit)
// and the start panel, built from the interface art under a canvas object with their clips
// from anim/clips/menus.xml. Each covers the canvas with a dimmed backdrop that takes every
// tap. Build them inside an awake batch (a scene builder is one), so each dialog wakes with
// its fields set.
class MenuPanels {
 public:
  static constexpr const char* ClipSet = "menus";

  static ShopDialog* BuildShop(SceneObject* canvas);
  static PauseDialog* BuildPause(SceneObject* canvas);
  // Opened from the pause panel, so built after it to lie over it.
  static RecordDialog* BuildRecord(SceneObject* canvas);
  static InviteDialog* BuildInvite(SceneObject* canvas);
  static RateUsDialog* BuildRateUs(SceneObject* canvas);
  static ExitDialog* BuildExit(SceneObject* canvas);
  // Needs the black fade (DialogPanels::BuildBlackDialog) above it and a play session to start.
  static StartDialog* BuildStart(SceneObject* canvas);

  // The five menus of the play screen in stacking order, and the dump's "dialogs" section.
  static void BuildMenus(SceneObject* canvas);
};

}  // namespace quill
