/*
 * Works out a UI object's rectangle and its map to screen pixels on demand, and keeps both until
 * something they depend on changes. The getters all lead to Refresh, which gathers the inputs,
 * brings the parent up to date first and redoes the sums only when the inputs differ from the last
 * set. A parent's change reaches a child through the parent's version number, noticed when the
 * child is next asked. The layout shorthands only write fields, so the next getter call picks them
 * up.
 */
#include "platform/engine/ui/rect_transform.hpp"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/engine/device.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/canvas.hpp"

namespace quill {

namespace {

// Every refresh that finds new inputs takes a number no other transform has had, so a child
// that remembers its parent's number sees a change even when it is moved to another parent.
uint64_t nextVersion = 0;

}  // namespace

void RectTransform::Refresh() const {
  static_assert(sizeof(Inputs) == 2 * sizeof(void*) + 8 + 18 * sizeof(float),
                "compared with memcmp: no padding allowed");
  // The canvas and parent pointers are looked up again only when the stamp differs from the one
  // they were found under.
  const uint64_t stamp = SceneObject::StructureStamp();
  if (structure_ != stamp) {
    canvas_ = GetComponent<Canvas>();
    parentRt_ = nullptr;
    if (!canvas_) {
      if (SceneObject* p = gameObject().parent()) parentRt_ = p->GetComponent<RectTransform>();
    }
    structure_ = stamp;
  }
  // Zeroed first, so slots that a canvas or a parentless object leaves unfilled compare equal from
  // one call to the next.
  Inputs in{};
  in.parent = parentRt_;
  in.canvas = canvas_;
  float* f = in.fields;
  f[0] = float(Device::screenWidth());
  f[1] = float(Device::screenHeight());
  if (canvas_) {
    f[2] = canvas_->scaleFactor();
  } else {
    if (parentRt_) {
      // The parent must refresh before its version is read, or this object would compare against
      // an outdated number and keep its old map.
      parentRt_->Refresh();
      in.parentVersion = parentRt_->version_;
    }
    const Vector3 lp = gameObject().localPosition();
    const Vector3 ls = gameObject().localScale();
    // Any value the sums below use has to be listed here; one left out could change without the
    // cached map following.
    const float own[] = {anchorMin.x,
                         anchorMin.y,
                         anchorMax.x,
                         anchorMax.y,
                         pivot.x,
                         pivot.y,
                         sizeDelta.x,
                         sizeDelta.y,
                         anchoredPosition.x,
                         anchoredPosition.y,
                         lp.x,
                         lp.y,
                         ls.x,
                         ls.y,
                         gameObject().localRotation()};
    std::copy(std::begin(own), std::end(own), f + 2);
  }
  if (valid_ && std::memcmp(&in, &inputs_, sizeof in) == 0) return;
  std::memcpy(&inputs_, &in, sizeof in);
  valid_ = true;
  version_ = ++nextVersion;

  if (canvas_) {
    // A canvas covers the screen: its space is canvas units from the screen's lower-left corner.
    const float s = f[2];
    // On a 1080 by 1920 screen at scale 2 this gives 540 by 960 units.
    rect_ = {0, 0, f[0] / s, f[1] / s};
    map_ = Affine2::Scale(s, s);
    return;
  }
  // Only the direct parent counts: if it has no RectTransform, the anchors are fractions of the
  // whole screen.
  Affine2 parentMap;
  Rect parentRect{0, 0, f[0], f[1]};
  if (parentRt_) {
    parentMap = parentRt_->map_;
    parentRect = parentRt_->rect_;
  }
  // With a parent 400 wide, anchors at 0.25 and 0.75 and a sizeDelta of 20, w is 400 * 0.5 + 20 =
  // 220; a pivot of 0.5 then puts the left edge at -110.
  const float w = parentRect.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  const float h = parentRect.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  rect_ = {-pivot.x * w, -pivot.y * h, w, h};
  const Vector2 amin{parentRect.x + anchorMin.x * parentRect.width,
                     parentRect.y + anchorMin.y * parentRect.height};
  const Vector2 amax{parentRect.x + anchorMax.x * parentRect.width,
                     parentRect.y + anchorMax.y * parentRect.height};
  const Vector3 lp = gameObject().localPosition();
  const Vector2 pivotAt{amin.x + (amax.x - amin.x) * pivot.x + anchoredPosition.x + lp.x,
                        amin.y + (amax.y - amin.y) * pivot.y + anchoredPosition.y + lp.y};
  const Vector3 ls = gameObject().localScale();
  // The rightmost map acts first: scale and turn happen about the origin, which is the pivot,
  // before it is moved into place in the parent.
  map_ = parentMap * Affine2::Translate(pivotAt) * Affine2::Rotate(gameObject().localRotation()) *
         Affine2::Scale(ls.x, ls.y);
}

Rect RectTransform::rect() const {
  Refresh();
  return rect_;
}

Affine2 RectTransform::LocalToWorld() const {
  Refresh();
  return map_;
}

Quad RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  const Affine2 m = LocalToWorld();
  return {m * Vector2{r.x, r.y}, m * Vector2{r.xMax(), r.y}, m * Vector2{r.xMax(), r.yMax()},
          m * Vector2{r.x, r.yMax()}};
}

// A turned rectangle gets a larger box: a 100 by 100 square at 45 degrees spans about 141 each
// way.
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
  // Testing in local space follows the turned shape itself, not the box around it.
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

// With a centred pivot, an inset of 10 in a parent 400 wide leaves 400 - 20 = 380, so 10 on each
// side.
void RectTransform::StretchToParent(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {-2 * inset, -2 * inset};
  anchoredPosition = {0, 0};
}

void RectTransform::SetAnchor(Vector2 anchor, Vector2 size, Vector2 position) {
  // Equal anchors span nothing, so size is the full size whatever the parent's.
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  anchoredPosition = position;
}

}  // namespace quill
