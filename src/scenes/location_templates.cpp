/*
 * Makes each mark and pointer a prefab whose build function puts components on a root object, and
 * stores it in the hub's matching field. The animated ones start from AddSkeleton, which sets
 * skeleton and draw order, and then get the component that drives them; the miss label is built
 * from UI parts instead. AttachLocationHub creates the hub, gives it the cameras and canvas
 * rectangle, and fills in the templates before returning it.
 */
#include "scenes/location_templates.hpp"

#include "differences/found_manager.hpp"
#include "differences/hog_scene.hpp"
#include "differences/location_api.hpp"
#include "effects/effect_templates.hpp"
#include "effects/found_burst.hpp"
#include "effects/tutorial_hint_manager.hpp"
#include "effects/tutorial_zoom_manager.hpp"
#include "platform/engine/anim/skeleton_animation.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"
#include "session/hint_manager.hpp"
#include "session/set_sub_time.hpp"

namespace quill {
namespace {

// Marks and pointers draw over every group of their picture.
constexpr int kOverPicture = HogScene::OverPictureOrder;

SkeletonAnimation* AddSkeleton(SceneObject& root, const char* skeleton) {
  auto* player = root.AddComponent<SkeletonAnimation>();
  player->skeletonName = skeleton;
  // The picture cameras get this same value as composedBelowOrder in BuildPlayCameras; a lower
  // order here would count the skeleton among the picture's groups.
  player->sortingOrder = kOverPicture;
  return player;
}

}  // namespace

void SetLocationTemplates(LocationAPI& hub) {
  hub.FoundTemplate = Prefab("FoundMark", [](SceneObject& root) {
    AddSkeleton(root, "found_mark");
    root.AddComponent<FoundManager>();
    root.AddComponent<FoundBurst>();
  });
  hub.HintEffectTemplate = Prefab("HintPointer", [](SceneObject& root) {
    AddSkeleton(root, "hint_pointer");
    root.AddComponent<HintManager>();
  });
  hub.TutorialHintEffectTemplate = Prefab("TutorialTapPointer", [](SceneObject& root) {
    AddSkeleton(root, "tap_pointer");
    root.AddComponent<TutorialHintManager>();
  });
  hub.TutorialHint2EffectTemplate = Prefab("TutorialTapPointer2", [](SceneObject& root) {
    AddSkeleton(root, "tap_pointer");
    // Both tap pointers share one skeleton and one component class, so this flag is what tells the
    // second from the first.
    root.AddComponent<TutorialHintManager>()->IsSecondHint = true;
  });
  hub.TutorialZoomEffectTemplate = Prefab("TutorialZoomPointer", [](SceneObject& root) {
    AddSkeleton(root, "zoom_pointer");
    root.AddComponent<TutorialZoomManager>();
  });
  hub.MissClickedTemplate = Prefab("MissClicked", [](SceneObject& root) {
    // The penalty on the right half, the cross on the left; the tap point between them.
    auto* rt = root.AddComponent<RectTransform>();
    rt->sizeDelta = {200, 72};
    auto* label = root.AddComponent<Text>();
    label->fontSize = 34;
    label->bold = true;
    label->color = {0.86f, 0.16f, 0.16f, 1};
    label->alignment = TextAlignment::MiddleRight;
    label->wrap = false;
    label->raycastTarget = false;
    root.AddComponent<SetSubTime>();
    EffectTemplates::AddMissCross(root);
  });
}

LocationAPI* AttachLocationHub(SceneObject& canvas, Camera* first, Camera* second) {
  auto* hub = canvas.AddComponent<LocationAPI>();
  hub->CameraWorld = first;
  hub->CameraWorld2 = second;
  // Looked up once and kept, so the RectTransform must be on the canvas before this call;
  // BuildPlayCanvas adds it first.
  hub->CanvasRect = canvas.GetComponent<RectTransform>();
  SetLocationTemplates(*hub);
  return hub;
}

}  // namespace quill
