/*
 * Builds one JSON section of game state on request. Awake registers the static Section function
 * with StateDump under SectionName and OnDestroy withdraws it by the same name, so building the
 * section needs no component instance. Section gathers general values first, then adds the game
 * screen's own values when that screen exists.
 */
#include "session/hog_play_dump.hpp"

#include <string>

#include "app/level/game_options.hpp"
#include "app/profile/profile.hpp"
#include "dialogs/dialog_directory.hpp"
#include "dialogs/message_box_dialog.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/state_dump.hpp"
#include "session/game_differences_dialog.hpp"

namespace quill {
namespace {

// An absent point becomes JSON null, so its key stays in the target's entry.
nlohmann::json Point(const std::optional<Vector2>& p) {
  if (!p) return nullptr;
  return {{"x", p->x}, {"y", p->y}};
}

}  // namespace

void HogPlayDump::Awake() {
  StateDump::Register(SectionName, &HogPlayDump::Section);
}

void HogPlayDump::OnDestroy() {
  StateDump::Unregister(SectionName);
}

nlohmann::json HogPlayDump::Section() {
  nlohmann::json j;
  nlohmann::json scenes = nlohmann::json::array();
  // With no engine the list stays an empty array rather than null.
  if (Engine* engine = Engine::Current()) {
    for (const Scene* scene : engine->LoadedScenes())
      scenes.push_back(scene->name());
  }
  j["scenes"] = scenes;
  j["levelIndex"] = GameOptions::LevelIndex();
  j["locationId"] = GameOptions::LocationSceneName();
  j["hints"] = Profile::Instance() ? Profile::Data().FreeHint : 0;

  nlohmann::json dialogs = nlohmann::json::array();
  // Casting each number from 0 to Count - 1 needs the DialogKind values to be contiguous, with
  // Count last.
  for (int k = 0; k < static_cast<int>(DialogKind::Count); ++k) {
    const auto kind = static_cast<DialogKind>(k);
    const Dialog* d = DialogDirectory::Find(kind);
    if (d && d->IsVisible()) dialogs.push_back(DialogDirectory::Name(kind));
  }
  // The message box is found through its own instance, so its name is written out here.
  if (const MessageBoxDialog* box = MessageBoxDialog::Instance(); box && box->IsVisible())
    dialogs.push_back("MessageBoxDialog");
  j["dialogs"] = dialogs;

  const GameDifferencesDialog* screen = GameDifferencesDialog::Instance();
  // Without the screen, state is null and the keys from paused to remaining are left out.
  if (!screen) {
    j["state"] = nullptr;
    return j;
  }
  j["state"] = GameDialog::ToString(screen->State());
  j["paused"] = screen->IsPaused();
  j["countdown"] = screen->Timer();
  j["gameTime"] = screen->GameTime();
  j["misses"] = screen->MissCount();
  j["missWindow"] = screen->Misses().size();
  j["remainingCount"] = screen->RemainingCount();
  nlohmann::json remaining = nlohmann::json::array();
  for (const auto& t : screen->RemainingTargets()) {
    remaining.push_back({{"name", t.name},
                         {"kind", ToString(t.kind)},
                         {"changed", ToString(t.changed)},
                         {"first", Point(t.first)},
                         {"second", Point(t.second)}});
  }
  j["remaining"] = remaining;
  return j;
}

}  // namespace quill
