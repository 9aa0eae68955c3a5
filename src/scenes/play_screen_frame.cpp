/*
 * Builds the cameras and the canvas of the play screen as root objects of the given scene. The
 * cameras differ in culling mask, depth and clear colour, and share one orthographic size. The
 * canvas gets its RectTransform first, then scaling and input, and is returned without a hub.
 */
#include "scenes/play_screen_frame.hpp"

#include "app/input/ui_manager.hpp"
#include "differences/hog_scene.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/graphic_raycaster.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill {
namespace {

// The canvas is this many units wide on a portrait screen; heights follow the screen's aspect.
constexpr float kCanvasWidth = 1080;
constexpr float kCanvasHeight = 1920;
// A picture is 800 world units high.
constexpr float kPictureHalfHeight = 400;

constexpr Color kBackdrop{0.12f, 0.37f, 0.34f, 1};
constexpr Color kPaper{0.98f, 0.95f, 0.89f, 1};

Camera* MakeCamera(Scene& scene, const char* name, uint32_t mask, float depth, Color clear) {
  auto* camera = scene.CreateRoot(name)->AddComponent<Camera>();
  camera->orthographicSize = kPictureHalfHeight;
  camera->cullingMask = mask;
  camera->depth = depth;
  camera->backgroundColor = clear;
  return camera;
}

}  // namespace

PlayCameras BuildPlayCameras(Scene& scene) {
  PlayCameras cameras;
  // Mask 0 selects no render layer, so this camera only paints its clear colour; depth -1 puts it
  // before the picture cameras at 0 and 1.
  cameras.backdrop = MakeCamera(scene, "Background", 0, -1, kBackdrop);
  cameras.backdrop->gameObject().SetActive(false);
  cameras.first = MakeCamera(scene, "CameraWorld", 1u << 0, 0, kPaper);
  // The mask is a bit set, not a layer number: layer 8 becomes 1 << 8 = 256.
  cameras.second = MakeCamera(scene, "CameraWorld2", 1u << HogScene::LayerWorld2, 1, kPaper);
  for (Camera* view : {cameras.first, cameras.second})
    view->composedBelowOrder = HogScene::OverPictureOrder;
  cameras.second->gameObject().SetActive(false);
  return cameras;
}

SceneObject* BuildPlayCanvas(Scene& scene) {
  SceneObject* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {kCanvasWidth, kCanvasHeight};
  // 0 matches the width alone, so the reference height has no effect: a 720 x 1600 screen scales
  // by 720 / 1080 = 2/3 and the canvas is 1080 x 2400 units.
  scaler->matchWidthOrHeight = 0;
  auto* raycaster = canvas->AddComponent<GraphicRaycaster>();
  // A new input block for every level, on the canvas whose taps it silences.
  canvas->AddComponent<UIManager>()->Raycaster = raycaster;
  return canvas;
}

}  // namespace quill
