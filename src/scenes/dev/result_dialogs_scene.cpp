/*
 * Plays the win and time-up dialogs in an endless round over a level's pictures, then restores the
 * stored profile. The builder keeps the raw profile string before loading it, creates the managers
 * and panels, and hands the string to ResultDialogsPage. The page loads the level's scene and
 * starts the round, in which each step closes the open dialogs before showing the next. Because
 * the round changes the profile, the string is written back when the page is destroyed or the
 * application quits.
 */
#include "scenes/dev/result_dialogs_scene.hpp"

#include "scenes/dev/picture_views.hpp"

#include <optional>
#include <string>
#include <utility>

#include "app/config/data_base.hpp"
#include "app/input/ui_manager.hpp"
#include "app/level/game_options.hpp"
#include "app/localization/localization.hpp"
#include "app/profile/profile.hpp"
#include "dialogs/dialog_panels.hpp"
#include "dialogs/loose_dialog.hpp"
#include "dialogs/message_box_dialog.hpp"
#include "dialogs/result_dialog.hpp"
#include "dialogs/result_panels.hpp"
#include "differences/hog_scene.hpp"
#include "differences/play_controller.hpp"
#include "monetisation/ads_manager.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/storage.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/graphic_raycaster.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill {
namespace {

// What the picture cameras clear to.
constexpr Color kClear{0.93f, 0.9f, 0.84f, 1};

constexpr float kViewSeconds = 5;
// The level whose win is shown first: past the first three, so the like counter is up.
constexpr int kShownLevelIndex = 6;

// Stands for the level's play controller: the panels read its game time.
class SampleSession : public Component, public PlayController {
 public:
  // Only logs, so using the offer in the time-up dialog has no game to change. The cast drops the
  // fraction.
  void AddTime(float seconds) override {
    Log::Message("ResultDialogs: extra time " + std::to_string(static_cast<int>(seconds)) + " s");
  }
  void ContinueGame() override { Log::Message("ResultDialogs: play goes on"); }
  // A fixed time, so the panels show the same figure on each round.
  float GameTime() const override { return 47.5f; }

 protected:
  // Makes this the play controller that the panels find; OnDestroy gives the place up again.
  void Awake() override { ClaimInstance(); }
  void OnDestroy() override { ReleaseInstance(); }
};

class ResultDialogsPage : public Component {
 public:
  // The stored profile as it was before the page loaded it.
  std::optional<std::string> StoredProfile;

 protected:
  void Start() override {
    const auto& levels = DataBase::MetagameConfig().Levels;
    // Returning here also protects the modulo below and in Views, since the sequence isn't started
    // without levels.
    if (levels.empty()) {
      Log::Error("ResultDialogs: no configured levels");
      return;
    }
    // The modulo keeps the index valid for short configs: with 4 levels, 6 becomes 2.
    GameOptions::SetupLevel(kShownLevelIndex % static_cast<int>(levels.size()));
    const std::string& id = GameOptions::LocationSceneName();
    // A level without a scene builder only loses its pictures; the dialogs are still shown.
    if (Engine::Current()->HasSceneBuilder(id))
      SceneManager::LoadScene(id, LoadSceneMode::Additive);
    StartSequence(Views());
  }
  void OnDestroy() override { PutProfileBack(); }
  void OnApplicationQuit() override { PutProfileBack(); }

 private:
  // Has no end of its own. One round takes 2.5 + 2.5 + 5 + 5 + 1 + 5 = 21 seconds.
  Sequence Views() {
    const int count = static_cast<int>(DataBase::MetagameConfig().Levels.size());
    for (;;) {
      ShowWin(kShownLevelIndex % count, kShownLevelIndex % count);
      co_await Seconds(kViewSeconds / 2);
      // Pressed halfway through, so the dialog is seen for 2.5 seconds before the like and 2.5
      // after it.
      if (ResultDialog* result = ResultDialog::Instance()) result->OnFakeLike();
      co_await Seconds(kViewSeconds / 2);
      // The last configured level, to show the win when no further level follows it in the list.
      ShowWin(count - 1, count - 1);
      co_await Seconds(kViewSeconds);
      ShowTimeUp();
      co_await Seconds(kViewSeconds);
      // Opened afresh, since ShowTimeUp closes the earlier one. This time the offer is taken after
      // a second.
      ShowTimeUp();
      co_await Seconds(1);
      if (LooseDialog* loose = LooseDialog::Instance()) loose->OnUse();
      co_await Seconds(kViewSeconds);
    }
  }

  // Both the profile's level and the current level are set before Show, so the dialog opens on the
  // new values. The loaded profile's own level is lost here, which is why the stored string has to
  // be put back.
  void ShowWin(int levelIndex, int storedLevel) {
    Hide();
    Profile::Data().Level = storedLevel;
    GameOptions::SetupLevel(levelIndex);
    if (ResultDialog* result = ResultDialog::Instance()) result->Show();
  }
  void ShowTimeUp() {
    Hide();
    if (LooseDialog* loose = LooseDialog::Instance()) loose->Show();
  }
  // Closes the message box as well, so nothing left from one view covers the next.
  static void Hide() {
    if (ResultDialog* result = ResultDialog::Instance()) result->CloseNow();
    if (LooseDialog* loose = LooseDialog::Instance()) loose->CloseNow();
    if (MessageBoxDialog* box = MessageBoxDialog::Instance()) box->CloseNow();
  }
  void PutProfileBack() {
    // Quitting can reach this twice, through OnApplicationQuit and OnDestroy; the second call does
    // nothing.
    if (done_) return;
    done_ = true;
    if (StoredProfile) {
      Storage::SetString(Profile::Key, *StoredProfile);
    } else {
      // There was no profile before, so the key is removed rather than left holding one made by
      // this page.
      Storage::DeleteKey(Profile::Key);
    }
    // Flushed at once, as the application may be about to end.
    Storage::Flush();
  }

  bool done_ = false;
};

void BuildResultDialogs(Scene& scene) {
  // The panels take their titles in the player's language when they wake.
  std::optional<std::string> stored;
  // Read before Initialize and LoadProfile, so that it is the player's own string. An absent key
  // stays an empty optional, which PutProfileBack tells apart from a stored empty string.
  if (Storage::HasKey(Profile::Key)) stored = Storage::GetString(Profile::Key);
  Profile::Initialize();
  Profile::LoadProfile();

  SceneObject* managers = scene.CreateRoot("Managers");
  // These three are reused if an earlier scene left them alive. The sample session is added each
  // time because it belongs to this page.
  if (!DataBase::Instance()) managers->AddComponent<DataBase>();
  if (!Localization::Instance()) managers->AddComponent<Localization>();
  if (!AdsManager::Instance()) managers->AddComponent<AdsManager>();
  managers->AddComponent<SampleSession>();

  // The level's pictures stacked as on the play screen, meeting at the middle.
  MakeStackedPictureCameras(scene, kClear, kClear, 0);

  SceneObject* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {540, 960};
  scaler->matchWidthOrHeight = 0.5f;
  auto* raycaster = canvas->AddComponent<GraphicRaycaster>();
  // A new UIManager needs this canvas's raycaster; one that already exists keeps the raycaster it
  // has.
  if (!UIManager::Instance()) canvas->AddComponent<UIManager>()->Raycaster = raycaster;
  scene.CreateRoot("EventSystem")->AddComponent<EventSystem>();

  // The panels are built before the page that shows them, which looks them up through Instance().
  ResultPanels::Build(canvas);
  DialogPanels::BuildMessageBox(canvas);
  canvas->AddComponent<ResultDialogsPage>()->StoredProfile = std::move(stored);
}

}  // namespace

void RegisterResultDialogsScene(Engine& engine) {
  engine.RegisterScene("ResultDialogs", BuildResultDialogs);
}

}  // namespace quill
