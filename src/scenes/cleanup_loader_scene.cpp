#include "scenes/cleanup_loader_scene.hpp"

#include "flow/cleanup_loader.hpp"
#include "flow/scene_name.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill {

void RegisterCleanupLoaderScene(Engine& engine) {
  engine.RegisterScene(SceneName::CleanupLoader, [](Scene& scene) {
    SceneObject* root = scene.CreateRoot("CleanupLoader");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    // The screen has nothing else to draw for these few frames; without a cover they would
    // show whatever the last frame left.
    RectTransform* back = RectTransform::Create("Background", root);
    back->StretchToParent();
    Image::AddTo(back, "", Image::Type::Simple, {0.1f, 0.09f, 0.13f, 1})->raycastTarget = false;
    root->AddComponent<CleanupLoader>();
  });
}

}  // namespace quill
