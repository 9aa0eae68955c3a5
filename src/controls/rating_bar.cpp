/*
 * A value is shown by a sequence that moves the mask's fill towards value / 5, a step per frame.
 * SetValue rounds and restarts that sequence, while dragging writes the fill directly and leaves
 * value alone. The release reads the pointer once more, sets the value and is the one place that
 * reports it.
 */
#include "controls/rating_bar.hpp"

#include <algorithm>
#include <cmath>

#include "controls/utils.hpp"
#include "platform/engine/numbers.hpp"
#include "platform/engine/time.hpp"

namespace quill::controls {

void RatingBar::Awake() {
  FetchReferences();
}

void RatingBar::FetchReferences() {
  if (!rect) rect.Reset(GetComponent<RectTransform>());
  LookUpAnim();
  if (!mask) mask.Reset(Utils::GetChildByName<Image>("Mask", &gameObject()));
}

void RatingBar::Start() {
  UpdateColors();
  if (value != 0) Animate();
}

void RatingBar::SetValue(float v) {
  // 2.3 doubles to 4.6, rounds to 5 and gives 2.5; 1.25 doubles to 2.5, rounds to 2 and gives 1.
  value = static_cast<float>(RoundHalfEven(2.0 * v) / 2.0);
  isAnimated = false;
  Animate();
}

void RatingBar::Apply(float fillAmount) {
  if (Image* m = mask.Get()) m->fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
}

bool RatingBar::IsFilling() const {
  return hasFill_ && IsSequenceRunning(fill_);
}

void RatingBar::Animate() {
  // A fill still running is stopped first, so two sequences never write the mask at once.
  if (hasFill_) StopSequence(fill_);
  hasFill_ = false;
  if (isAnimated) return;
  isAnimated = true;
  fill_ = StartSequence(Fill());
  hasFill_ = true;
}

Sequence RatingBar::Fill() {
  // A step now and one after the end of every frame, until the fill is within 0.001.
  for (;;) {
    Image* m = mask.Get();
    if (!m) co_return;
    const float target = value / 5;
    if (std::fabs(m->fillAmount - target) <= 0.001f) co_return;
    // At 60 frames a second k is 0.25, a quarter of the remaining gap; for frames of 1/15 s or
    // longer it is 1 and the fill lands at once.
    const float k = std::clamp(Time::deltaTime() * 15, 0.0f, 1.0f);
    m->fillAmount = m->fillAmount + (target - m->fillAmount) * k;
    co_await EndOfFrame();
  }
}

void RatingBar::TakePointer(const PointerEventData& data) {
  RectTransform* r = rect.Get();
  if (!r) return;
  const Vector2 local = r->LocalToWorld().Inverse() * data.position;
  const Rect box = r->rect();
  relative = {box.width != 0 ? local.x / box.width : 0, box.height != 0 ? local.y / box.height : 0};
}

void RatingBar::OnPointerDown(PointerEventData&) {
  isAnimated = false;
}

void RatingBar::OnPointerUp(PointerEventData& data) {
  TakePointer(data);
  SetValue(std::clamp(relative.x, 0.0f, 1.0f) * 5);
  valueChangedEvent.Invoke(value);
}

void RatingBar::OnBeginDrag(PointerEventData&) {}

void RatingBar::OnDrag(PointerEventData& data) {
  TakePointer(data);
  Apply(relative.x);
}

void RatingBar::OnEndDrag(PointerEventData&) {}

}  // namespace quill::controls
