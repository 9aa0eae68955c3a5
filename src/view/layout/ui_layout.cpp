/*
 * Adjusts a UI element once, on waking, according to Globals::WideScreen. Scale is set first, then
 * the clip, then size, font and offset, using the components found on the same object. The width
 * and height helpers work through sizeDelta, so they allow for the part that the anchors stretch.
 */
#include "view/layout/ui_layout.hpp"

#include <string>

#include "app/config/globals.hpp"
#include "platform/engine/anim/animation.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "platform/engine/ui/text.hpp"

namespace quill {
namespace {

// Sizes are what the rectangle measures, whatever part of it its anchors stretch.
float ParentSpan(const RectTransform& rt, bool horizontal) {
  // Without a parent rectangle the span is 0, and sizeDelta then equals the wanted size.
  const SceneObject* parent = rt.gameObject().parent();
  const RectTransform* prt = parent ? parent->GetComponent<RectTransform>() : nullptr;
  if (!prt) return 0;
  const Rect r = prt->rect();
  return horizontal ? r.width * (rt.anchorMax.x - rt.anchorMin.x)
                    : r.height * (rt.anchorMax.y - rt.anchorMin.y);
}

void SetWidth(RectTransform& rt, float width) {
  // With a 1000 wide parent, anchors from 0 to 1 and a wanted width of 800, sizeDelta.x becomes
  // -200. With both anchors at one point it is simply 800.
  rt.sizeDelta.x = width - ParentSpan(rt, true);
}

void SetHeight(RectTransform& rt, float height) {
  rt.sizeDelta.y = height - ParentSpan(rt, false);
}

}  // namespace

void UILayout::Awake() {
  const bool wide = Globals::WideScreen;
  SceneObject& element = gameObject();
  WideScreenScale_ = {WideScale, WideScale, 1};
  if (Scale) element.SetLocalScale(wide ? WideScreenScale_ : Vector3{1, 1, 1});
  // The custom scales come after the general one and replace it, so they work with Scale on or
  // off.
  if (wide && CustomWideScreenScale) {
    element.SetLocalScale({CustomWideScreenScaleValue, CustomWideScreenScaleValue, 1});
  }
  if (!wide && CustomNormalScreenScale) {
    element.SetLocalScale({CustomNormalScreenScaleValue, CustomNormalScreenScaleValue, 1});
  }
  if (!wide && Animation) {
    // The qualified name is needed because the flag Animation hides the class. The first state
    // whose name lacks "ws" supplies the clip, and setting it ends the method, before the size,
    // font, width and offset steps.
    if (auto* player = GetComponent<quill::Animation>()) {
      for (const auto& state : player->states()) {
        if (state->name.find("ws") != std::string::npos) continue;
        player->SetClip(state->clip);
        return;
      }
    }
    Log::Error("Not found <ws> animation");
  }
  auto* rt = GetComponent<RectTransform>();
  if (!wide) {
    if (SizeY != 0 && rt) SetHeight(*rt, SizeY);
    if (FontSize != 0) {
      if (auto* text = GetComponent<Text>()) text->fontSize = FontSize;
    }
  }
  if (RightLeftAlign && rt) {
    const Camera* camera = Camera::main();
    const float view = camera ? 2 * camera->orthographicSize * Globals::ScreenAspect : 0;
    // Dividing by WideScale makes up for an element scaled by it. A view 1600 wide with 1.365
    // gives a width of about 1172, which scales back to 1600.
    SetWidth(*rt, wide ? view / WideScale : view);
  }
  if (!wide && NormalScreenOffsetX != 0 && rt) rt->anchoredPosition.x += NormalScreenOffsetX;
}

}  // namespace quill
