#pragma once

#include "controls/animated_control.hpp"
#include "controls/events.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/pointer_handlers.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill::controls {

// Five stars filled to a value from 0 to 5 in halves. Dragging fills the stars under the
// finger; the release sets the value there and reports it. The fill glides to a new value.
class RatingBar : public AnimatedControl,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
 public:
  float value = 0;
  ValueEvent valueChangedEvent;
  bool isAnimated = false;
  // Its rectangle, measured from its pivot (the left edge in the template).
  Ref<RectTransform> rect;
  // The filled image of the lit stars; the child "Mask" when left empty.
  Ref<Image> mask;
  // The last pointer position, relative to the rectangle; one for all rating bars.
  static inline Vector2 relative{};

  float Value() const { return value; }
  // Keeps the nearest half (halves of the doubled value go to the even neighbour).
  void SetValue(float v);
  // Fills the lit stars to fillAmount, kept within [0, 1].
  void Apply(float fillAmount);
  void FetchReferences();
  bool IsFilling() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Animate();
  void TakePointer(const PointerEventData& data);
  Sequence Fill();

  SequenceId fill_ = 0;
  bool hasFill_ = false;
};

}  // namespace quill::controls
