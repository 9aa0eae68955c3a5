/*
 * Keeps a value and its share of the range in step, and draws both fill and knob from that share.
 * A drag and a release take the same path: pointer to share, share to value, rounding, layout,
 * report. The release then reports through releasedEvent as well, after valueChangedEvent.
 * SetValue alone neither redraws nor reports, so Apply has to follow it.
 */
#include "controls/seekbar.hpp"

#include <cmath>

#include "controls/utils.hpp"
#include "platform/engine/numbers.hpp"

namespace quill::controls {

void Seekbar::Awake() {
  FetchReferences();
}

void Seekbar::Start() {
  UpdateColors();
}

void Seekbar::FetchReferences() {
  LookUpAnim();
  if (!background)
    background.Reset(Utils::GetChildByName<RectTransform>("Background", &gameObject()));
  if (!knob) knob.Reset(Utils::GetChildByName<RectTransform>("Knob_shadow", &gameObject()));
  if (!Fill_) Fill_.Reset(Utils::GetChildByName<Image>("Fill", &gameObject()));
}

void Seekbar::SetValue(float v) {
  if (v < minValue) {
    value = minValue;
  } else if (v > maxValue) {
    value = maxValue;
  } else {
    value = v;
  }
  // A range of almost no width counts as full, which avoids dividing by zero.
  relativeValue =
      std::fabs(minValue - maxValue) <= 0.001f ? 1.0f : (value - minValue) / (maxValue - minValue);
}

void Seekbar::Apply() {
  if (Image* fill = Fill_.Get()) fill->fillAmount = relativeValue;
  RectTransform* bg = background.Get();
  RectTransform* k = knob.Get();
  if (!bg || !k) return;
  const float width = bg->rect().width;
  // On a track 400 wide, a share of 0.25 puts the knob at 100, or at 300 when inverted.
  k->anchoredPosition = {inverted ? width - relativeValue * width : relativeValue * width, 0};
}

void Seekbar::SetFromPointer(const PointerEventData& data) {
  if (RectTransform* bg = background.Get()) {
    const Vector2 local = bg->LocalToWorld().Inverse() * data.position;
    const Rect box = bg->rect();
    relative = {box.width != 0 ? local.x / box.width : 0,
                box.height != 0 ? local.y / box.height : 0};
  }
  float r = relative.x;
  if (inverted) r = 1 - r;
  SetValue(minValue + r * (maxValue - minValue));
  // Set a second time so the share matches the rounded value and the range still holds: with a
  // maximum of 5.5, a 5.5 rounds to 6 and is clamped back.
  if (wholeNumbers) SetValue(static_cast<float>(RoundHalfEven(value)));
  Apply();
  valueChangedEvent.Invoke(value);
}

void Seekbar::OnPointerDown(PointerEventData&) {
  PlayClip("seekbar_down");
}

void Seekbar::OnPointerUp(PointerEventData& data) {
  SetFromPointer(data);
  PlayClip("seekbar_up");
  releasedEvent.Invoke(value);
}

void Seekbar::OnBeginDrag(PointerEventData&) {}

void Seekbar::OnDrag(PointerEventData& data) {
  SetFromPointer(data);
}

void Seekbar::OnEndDrag(PointerEventData&) {}

}  // namespace quill::controls
