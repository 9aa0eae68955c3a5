/*
 * Places UI rectangles by walking up the parent chain on every call, with nothing cached. rect()
 * works out the size in the object's own space and LocalToWorld() the map from there to screen
 * pixels; the corners, the screen bounds and the hit test all come from these two. The walk ends
 * at an object with a Canvas, or at one whose parent has no RectTransform, which is laid out
 * against the whole screen in pixels.
 */
#include "platform/engine/ui/rect_transform.hpp"

#include <algorithm>

#include "platform/engine/device.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas.hpp"

namespace quill {

namespace {

// A canvas covers the screen: its space is canvas units from the screen's lower-left corner.
Rect CanvasRect(const Canvas& canvas) {
  // A larger factor means fewer canvas units: a screen 1920 pixels wide at factor 2 is 960 units
  // wide. LocalToWorld() scales by the same factor to return to pixels.
  const float s = canvas.scaleFactor();
  return {0, 0, float(Device::screenWidth()) / s, float(Device::screenHeight()) / s};
}

}  // namespace

Rect RectTransform::rect() const {
  if (const Canvas* canvas = GetComponent<Canvas>()) return CanvasRect(*canvas);
  Rect parentRect{0, 0, float(Device::screenWidth()), float(Device::screenHeight())};
  if (SceneObject* p = gameObject().parent()) {
    if (auto* prt = p->GetComponent<RectTransform>()) parentRect = prt->rect();
  }
  // Anchors 0 and 1 in a parent 400 wide with a sizeDelta.x of -20 give 380. When both anchors are
  // equal the parent adds nothing and sizeDelta is the size itself.
  const float w = parentRect.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  const float h = parentRect.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

Affine2 RectTransform::LocalToWorld() const {
  if (const Canvas* canvas = GetComponent<Canvas>()) {
    const float s = canvas->scaleFactor();
    return Affine2::Scale(s, s);
  }
  Affine2 parentMap;
  Rect parentRect{0, 0, float(Device::screenWidth()), float(Device::screenHeight())};
  if (SceneObject* p = gameObject().parent()) {
    if (auto* prt = p->GetComponent<RectTransform>()) {
      parentMap = prt->LocalToWorld();
      parentRect = prt->rect();
    }
  }
  // The parent's space has its origin at the parent's pivot, so fractions count from its
  // lower-left corner, parentRect.x and y, not from zero.
  const Vector2 amin{parentRect.x + anchorMin.x * parentRect.width,
                     parentRect.y + anchorMin.y * parentRect.height};
  const Vector2 amax{parentRect.x + anchorMax.x * parentRect.width,
                     parentRect.y + anchorMax.y * parentRect.height};
  const Vector3 lp = gameObject().localPosition();
  const Vector2 pivotAt{amin.x + (amax.x - amin.x) * pivot.x + anchoredPosition.x + lp.x,
                        amin.y + (amax.y - amin.y) * pivot.y + anchoredPosition.y + lp.y};
  const Vector3 ls = gameObject().localScale();
  // The rightmost factor applies first: scale and rotation act while the pivot is still the
  // origin, then the pivot moves to its place in the parent.
  return parentMap * Affine2::Translate(pivotAt) * Affine2::Rotate(gameObject().localRotation()) *
         Affine2::Scale(ls.x, ls.y);
}

Quad RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  const Affine2 m = LocalToWorld();
  return {m * Vector2{r.x, r.y}, m * Vector2{r.xMax(), r.y}, m * Vector2{r.xMax(), r.yMax()},
          m * Vector2{r.x, r.yMax()}};
}

Rect RectTransform::screenRect() const {
  const Quad q = GetWorldCorners();
  float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
  for (const Vector2& p : q) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  const Affine2 m = LocalToWorld();
  // Squashed flat (scaled to 0 on an axis) it covers nothing; the inverse of such a map would
  // send every point to the pivot, which lies inside the rectangle.
  if (m.a * m.d - m.b * m.c == 0) return false;
  return rect().Contains(m.Inverse() * screen);
}

RectTransform* RectTransform::Create(std::string name, SceneObject* parent) {
  return SceneObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(std::string name, SceneObject* parent, Vector2 anchor,
                                     Vector2 size, Vector2 position) {
  RectTransform* rt = Create(std::move(name), parent);
  rt->SetAnchor(anchor, size, position);
  return rt;
}

void RectTransform::StretchToParent(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // The pivot is left alone, and margins are equal only when it is 0.5: the left edge lands 2 *
  // inset * pivot.x inside the parent.
  sizeDelta = {-2 * inset, -2 * inset};
  anchoredPosition = {0, 0};
}

void RectTransform::SetAnchor(Vector2 anchor, Vector2 size, Vector2 position) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  anchoredPosition = position;
}

}  // namespace quill
