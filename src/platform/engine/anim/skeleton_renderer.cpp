/*
 * Forwards drawing and sorting order to the SkeletonAnimation on the same object, looked up at
 * each call; without one, nothing is drawn and the order is 0.
 */
#include "platform/engine/anim/skeleton_renderer.hpp"

#include "platform/engine/anim/skeleton_animation.hpp"

namespace quill {

void SkeletonRenderer::Draw(DrawContext& context) const {
  if (auto* skeleton = GetComponent<SkeletonAnimation>()) skeleton->DrawParts(context);
}

int SkeletonRenderer::sortingOrder() const {
  auto* skeleton = GetComponent<SkeletonAnimation>();
  return skeleton ? skeleton->sortingOrder : 0;
}

}  // namespace quill
