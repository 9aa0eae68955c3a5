/*
 * Builds the cameras and touch surfaces shared by the scenes that show a level's pictures. The
 * stacked cameras get their viewports first, and the controllers then copy those viewports into
 * anchors, so that each surface lies over its picture. The copy is made once: a viewport changed
 * later leaves its surface behind. The location hub is given the same two cameras.
 */
#include "scenes/dev/picture_views.hpp"

#include "differences/hog_scene.hpp"
#include "differences/location_api.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/event_system.hpp"
#include "platform/engine/ui/graphic_raycaster.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "scenes/location_templates.hpp"
#include "scenes/play_screen_frame.hpp"
#include "view/world_controller.hpp"

namespace quill {

// A mask of 0 draws no layers and makes a plain backdrop that only clears its viewport.
Camera* MakePictureCamera(Scene& scene, const char* name, uint32_t mask, Rect viewport, float depth,
                          Color background) {
  auto* camera = scene.CreateRoot(name)->AddComponent<Camera>();
  camera->orthographicSize = 400;
  camera->cullingMask = mask;
  camera->SetRect(viewport);
  camera->depth = depth;
  camera->backgroundColor = background;
  // A picture's view keeps its groups as one picture; a backdrop has nothing to keep.
  if (mask != 0) camera->composedBelowOrder = HogScene::OverPictureOrder;
  return camera;
}

WorldController* MakePictureController(SceneObject* canvas, const char* name, Camera* camera) {
  RectTransform* area = RectTransform::Create(name, canvas);
  const Rect view = camera->rect();
  // Viewport shares serve directly as anchors: a viewport at y 0.5 with height 0.3 gives anchors
  // from 0.5 to 0.8. The zero sizeDelta keeps the surface exactly that size.
  area->anchorMin = {view.x, view.y};
  area->anchorMax = {view.x + view.width, view.y + view.height};
  area->sizeDelta = {0, 0};
  auto* surface = area->gameObject().AddComponent<Image>();
  // The image is there to be hit by the raycaster, not to be seen.
  surface->color = Color::Clear();
  auto* controller = area->gameObject().AddComponent<WorldController>();
  controller->CameraWorld = camera;
  controller->RT = area;
  controller->Graphics = surface;
  return controller;
}

namespace {

constexpr float kPictureAspect = 1.6f;  // width to height of a level picture
constexpr float kControllerCanvasWidth = 640;

}  // namespace

StackedPictures MakeStackedPictureCameras(Scene& scene, Color backdrop, Color clear, float gap) {
  const float w = static_cast<float>(Device::screenWidth());
  const float h = static_cast<float>(Device::screenHeight());
  // The height as a share of the screen. On 1080 x 1920 the picture is 1080 / 1.6 = 675 pixels
  // high, which is about 0.35.
  const float viewHeight = w / kPictureAspect / h;
  // The play screen's own cameras, laid out here as its screen lays them out in portrait.
  const PlayCameras cameras = BuildPlayCameras(scene);
  cameras.backdrop->backgroundColor = backdrop;
  // The backdrop and the second camera are switched on here; the first is left as BuildPlayCameras
  // made it.
  cameras.backdrop->gameObject().SetActive(true);
  cameras.first->backgroundColor = clear;
  cameras.first->SetRect({0, 0.5f, 1, viewHeight});
  cameras.second->backgroundColor = clear;
  // A rect starts at its bottom edge, so the view's own height is taken off as well as the gap.
  // With height 0.35 and gap 0.02, y is 0.13 and the top edge is at 0.48.
  cameras.second->SetRect({0, 0.5f - viewHeight - gap, 1, viewHeight});
  cameras.second->gameObject().SetActive(true);
  return {cameras.first, cameras.second};
}

std::pair<WorldController*, WorldController*> MakePictureControllers(Scene& scene, Camera* first,
                                                                     Camera* second) {
  const float w = static_cast<float>(Device::screenWidth());
  const float h = static_cast<float>(Device::screenHeight());
  SceneObject* controls = scene.CreateRoot("Controllers");
  controls->AddComponent<RectTransform>();
  controls->AddComponent<Canvas>()->sortingOrder = 1;
  auto* scaler = controls->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // Taking the screen's own aspect makes the canvas exactly 640 units wide. On 1080 x 1920 it is
  // about 640 x 1138, and a view of 675 pixels comes to 400 units.
  scaler->referenceResolution = {kControllerCanvasWidth, kControllerCanvasWidth * h / w};
  controls->AddComponent<GraphicRaycaster>();
  scene.CreateRoot("EventSystem")->AddComponent<EventSystem>();
  return {MakePictureController(controls, "Controller", first),
          MakePictureController(controls, "Controller2", second)};
}

LocationAPI* MakeLocationHub(Scene& scene, Camera* first, Camera* second, Vector2 reference) {
  SceneObject* root = scene.CreateRoot("Location");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = reference;
  // The caller gets the hub and can reach the canvas through its game object, as the Pictures
  // scene does for its caption.
  return AttachLocationHub(*root, first, second);
}

}  // namespace quill
