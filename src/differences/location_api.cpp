/*
 * Converts screen pixels to centred canvas units and resumes a level whose time ran out. Awake
 * claims the shared instance that the static conversion looks up, and Start then takes the play
 * controller that the extra-time reward drives. With no instance, the static conversion measures
 * pixels from the screen's centre.
 */
#include "differences/location_api.hpp"

#include "app/config/data_base.hpp"
#include "app/profile/profile.hpp"
#include "differences/hog_rules.hpp"
#include "differences/loose_dialog_handle.hpp"
#include "differences/play_controller.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill {

void LocationAPI::Awake() {
  if (Instance() && Instance() != this) Log::Error("LocationAPI already exists");
  ClaimInstance();
  Input::SetMultiTouchEnabled(HogRules::UseZoom);
}

void LocationAPI::Start() {
  if (!Profile::Instance()) {
    Log::Warning("LocationAPI: no profile, the game scene was opened on its own; loading Loader");
    SceneManager::LoadScene("Loader");
    return;
  }
  GameDialog_ = PlayController::Instance();
}

void LocationAPI::OnDestroy() {
  ReleaseInstance();
}

Vector2 LocationAPI::ScreenToCanvas(Vector2 screenPos) const {
  if (!CanvasRect) return ScreenToCanvasOrScreen(screenPos);
  const Rect r = CanvasRect->rect();
  const float w = r.width, h = r.height;
  const auto* scaler = CanvasRect->gameObject().GetComponent<CanvasScaler>();
  if (scaler && scaler->uiScaleMode != CanvasScaler::ScaleMode::ConstantPixelSize) {
    const float W = static_cast<float>(Device::screenWidth());
    const float H = static_cast<float>(Device::screenHeight());
    // Scales by the fraction of the screen, then moves the origin: on a 1920-pixel screen with a
    // 1280-unit canvas, x = 1440 gives 960 - 640 = 320.
    return {screenPos.x / W * w - w / 2, screenPos.y / H * h - h / 2};
  }
  // Without a scaler, or at constant pixel size, a pixel counts as one unit, so only the origin
  // moves.
  return {screenPos.x - w / 2, screenPos.y - h / 2};
}

Vector2 LocationAPI::ScreenToCanvasOrScreen(Vector2 screenPos) {
  if (const LocationAPI* hub = Instance()) return hub->ScreenToCanvas(screenPos);
  return {screenPos.x - Device::screenWidth() * 0.5f, screenPos.y - Device::screenHeight() * 0.5f};
}

void LocationAPI::AddExtraTimeAndContinueGame() {
  // Null until Start passes its profile check; the time-up dialog then stays open too.
  if (!GameDialog_) return;
  GameDialog_->AddTime(DataBase::MetagameConfig().AddExtraTime);
  GameDialog_->ContinueGame();
  if (LooseDialogHandle* loose = LooseDialogHandle::Instance()) loose->CloseNow();
}

}  // namespace quill
