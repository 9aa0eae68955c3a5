/*
 * Gathers the registration calls of the separate scene files into one list, so start-up needs a
 * single call. Registering the loader or the tutorials only hands the engine a name and a builder;
 * their objects are made when the builder is run.
 */
#include "scenes/game_scenes.hpp"

#include "scenes/cleanup_loader_scene.hpp"
#include "scenes/dev/controls_scene.hpp"
#include "scenes/dev/flashlight_scene.hpp"
#include "scenes/dev/menus_scene.hpp"
#include "scenes/dev/monetisation_scene.hpp"
#include "scenes/dev/pictures_scene.hpp"
#include "scenes/dev/result_dialogs_scene.hpp"
#include "scenes/dev/strings_page_scene.hpp"
#include "scenes/dev/tutorials_scene.hpp"
#include "scenes/dev/ui_gallery_scene.hpp"
#include "scenes/hog_screen_scene.hpp"
#include "scenes/loader_scene.hpp"
#include "scenes/picture_scene.hpp"

namespace quill {

void RegisterGameScenes(Engine& engine) {
  RegisterLoaderScene(engine);
  RegisterCleanupLoaderScene(engine);
  RegisterUiGalleryScene(engine);
  RegisterStringsPageScene(engine);
  RegisterControlsScene(engine);
  RegisterMenusScene(engine);
  RegisterMonetisationScene(engine);
  RegisterHogScreenScene(engine);
  RegisterPictureScenes(engine);
  RegisterPicturesScene(engine);
  RegisterFlashlightScene(engine);
  // Adds two names, "Tutorials" and "Tutorials2", so the calls here do not match the scenes one to
  // one.
  RegisterTutorialsScene(engine);
  RegisterResultDialogsScene(engine);
  // Last, so that a level the player added can take no fixed scene's name.
  RegisterAddedPictureScenes(engine);
}

}  // namespace quill
