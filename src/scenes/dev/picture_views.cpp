#include "scenes/dev/picture_views.hpp"

#include "platform/engine/camera.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "scenes/location_templates.hpp"
#include "session/location_api.hpp"
#include "view/world_controller.hpp"

namespace quill {

Camera* MakePictureCamera(Scene& scene, const char* name, uint32_t mask, Rect viewport, float depth,
                          Color background) {
  auto* camera = scene.CreateRoot(name)->AddComponent<Camera>();
  camera->orthographicSize = 400;
  camera->cullingMask = mask;
  camera->SetRect(viewport);
  camera->depth = depth;
  camera->backgroundColor = background;
  return camera;
}

WorldController* MakePictureController(SceneObject* canvas, const char* name, Camera* camera) {
  RectTransform* area = RectTransform::Create(name, canvas);
  const Rect view = camera->rect();
  area->anchorMin = {view.x, view.y};
  area->anchorMax = {view.x + view.width, view.y + view.height};
  area->sizeDelta = {0, 0};
  auto* surface = area->gameObject().AddComponent<Image>();
  surface->color = Color::Clear();
  auto* controller = area->gameObject().AddComponent<WorldController>();
  controller->CameraWorld = camera;
  controller->RT = area;
  controller->Graphics = surface;
  return controller;
}

LocationAPI* MakeLocationHub(Scene& scene, Camera* first, Camera* second, Vector2 reference) {
  SceneObject* root = scene.CreateRoot("Location");
  auto* canvasRect = root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = reference;
  auto* hub = root->AddComponent<LocationAPI>();
  hub->CameraWorld = first;
  hub->CameraWorld2 = second;
  hub->CanvasRect = canvasRect;
  SetLocationTemplates(*hub);
  return hub;
}

}  // namespace quill
