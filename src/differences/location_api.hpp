#pragma once

#include "platform/engine/camera.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/math_types.hpp"
#include "platform/engine/prefab.hpp"
#include "platform/engine/single_instance.hpp"

namespace quill {

class AudioSource;
class PlayController;
class RectTransform;

// The hub of the game screen: what the pictures, the play controller and the dialogs share.
// It holds the two picture cameras, the UI canvas, the templates of every mark and pointer
// placed on the pictures, the ticking sound of the last seconds and the win notification.
class LocationAPI : public Component, public SingleInstance<LocationAPI> {
 public:
  Camera* CameraWorld = nullptr;
  Camera* CameraWorld2 = nullptr;
  // The screen's canvas: a rectangle with a CanvasScaler on its object.
  RectTransform* CanvasRect = nullptr;
  Prefab MissClickedTemplate;
  Prefab HintEffectTemplate;
  Prefab TutorialHintEffectTemplate;
  Prefab TutorialHint2EffectTemplate;
  Prefab TutorialZoomEffectTemplate;
  Prefab FoundTemplate;
  AudioSource* AudioTimer = nullptr;

  // Raised when the last difference is found.
  Event<> BeforeWinEvent;

  // The play controller of the running level, taken when the hub starts.
  PlayController* GameDialog() const { return GameDialog_; }

  // Canvas units with the origin at the canvas centre.
  Vector2 ScreenToCanvas(Vector2 screenPos) const;
  // Without a hub (a picture shown on its own) the canvas is taken as the screen at one unit
  // per pixel.
  static Vector2 ScreenToCanvasOrScreen(Vector2 screenPos);

  // The reward of the time-up dialog's advertisement: the remaining time becomes the
  // configured extra time, play goes on, and the time-up dialog closes at once.
  void AddExtraTimeAndContinueGame();
  void BeforeWin() { BeforeWinEvent.Invoke(); }

 protected:
  // Becomes the instance; multi-touch follows the zoom rule.
  void Awake() override;
  // Without a profile the game scene was opened on its own: the start-up scene is loaded.
  void Start() override;
  void OnDestroy() override;

 private:
  PlayController* GameDialog_ = nullptr;
};

}  // namespace quill
