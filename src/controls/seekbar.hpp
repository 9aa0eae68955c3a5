#pragma once

#include "controls/animated_control.hpp"
#include "controls/events.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/pointer_handlers.hpp"
#include "platform/engine/ui/rect_transform.hpp"

namespace quill::controls {

// A horizontal slider between minValue and maxValue. Dragging sets the value under the finger
// and reports it; the release does the same, then reports the release with the final value.
class Seekbar : public AnimatedControl,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
 public:
  enum class Direction { Horizontal = 0, Vertical = 1 };

  // The track, measured from its pivot (the left edge in the template); child "Background"
  // when left empty. The knob, child "Knob_shadow" when left empty.
  Ref<RectTransform> background;
  Ref<RectTransform> knob;
  // Carried for scene data; the bar works horizontally.
  Direction direction = Direction::Horizontal;
  bool inverted = false;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  float relativeValue = 0;
  ValueEvent valueChangedEvent;
  ValueEvent releasedEvent;
  // The last pointer position, relative to the track; one for all seek bars.
  static inline Vector2 relative{};

  // The filled image over the track; child "Fill" when left empty.
  Image* Fill() const { return Fill_.Get(); }
  void SetFill(Image* fill) { Fill_.Reset(fill); }

  float Value() const { return value; }
  // Keeps v within the bounds and works out the relative value (1 when the bounds meet).
  void SetValue(float v);
  // Lays out the fill and the knob for the relative value.
  void Apply();
  void FetchReferences();

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void SetFromPointer(const PointerEventData& data);
  Ref<Image> Fill_;
};

}  // namespace quill::controls
