#pragma once

#include <vector>

#include "differences/hog_rules.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/pointer_handlers.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "view/pointer_data.hpp"

namespace quill {

class HogWorld;

// The camera controller of one picture view: an invisible surface over the picture's area of
// the screen that turns the player's pointers into pans, pinch zooms, wheel zooms and taps. A
// tap (a release without a drag) goes to the picture world; the controller never decides what
// it means. It keeps the camera on the picture and, coupled by Sync, keeps two views in step.
class WorldController : public Component,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
 public:
  // The rules a controller plays by: HogRules, unless a check scene or a test says otherwise.
  struct Rules {
    // Two pointer slots, pinch and wheel zoom; otherwise one slot.
    bool UseZoom = HogRules::UseZoom;
    // Drags move the camera.
    bool CanDragCamera = HogRules::CanDragCamera;
    // The smallest size as a fraction of the largest.
    float InverseMaxZoom = HogRules::InverseMaxZoom;
  };

  static constexpr float ZoomOutTime = 0.5f;
  // Wheel notches that halve the view's size (the whole picture to the closest zoom): every
  // notch is the same visible step, however far in the view already is.
  static constexpr float WheelNotchesToHalve = 5;

  // Scene settings: the camera of this picture; the controller's area, whose rect size is taken
  // once by Initialize as the half-width and half-height of the picture in world units; the
  // transparent surface over it that receives the pointers.
  Ref<Camera> CameraWorld;
  Ref<RectTransform> RT;
  Ref<Image> Graphics;
  Rules rules;

  // After every camera move this controller makes: position and orthographic size.
  Event<Vector3, float> UpdateCameraEvent;

  // Sets the controller up for a level over world, the picture under it; world2, the other
  // picture, is accepted and not used. Fresh slots; switched off until play starts.
  void Initialize(HogWorld* world, HogWorld* world2);
  // This controller follows controller's camera from now on.
  void Sync(WorldController* controller);
  // Whether pointers reach the controller (the surface's raycast flag).
  bool Enabled() const;
  void Enabled(bool value);
  // Animates back to the full picture, centred horizontally near worldPos.x.
  void ZoomOut(Vector3 worldPos);
  // Animates to the smallest size, centred on worldPos.
  void ZoomIn(Vector3 worldPos);
  // Back to the whole picture, centred, over the same tween as ZoomOut.
  void ZoomOutWhole();
  // Resolves a tap at a screen position; true when an item was hit. A miss is told to the
  // world; a switched-off controller answers false and tells nothing.
  bool Tap(Vector2 pos);
  // The screen changed size: the view's proportions are taken again.
  void ScreenChanged();
  // Moves the camera there, kept on the picture; answers the movement made.
  Vector2 SetCameraPosition(Vector3 pos);

  // 1 at full view, InverseMaxZoom fully zoomed in.
  float Zoom() const;
  // Exactly at the smallest size.
  bool IsMaxZoom() const;
  float OrthographicSizeMax() const { return OrthographicSizeMax_; }
  bool Initialized() const { return Initialized_; }
  const std::vector<PointerData>& Pointers() const { return Pointers_; }

  // Steps of the animated zooms.
  void UpdateZoomOut(float value);
  void UpdateCameraPosition(Vector3 worldPos);

  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  // The mouse-wheel zoom, on desktop builds.
  void Update() override;

 private:
  void OnPointerDown_RememberPointer(const PointerEventData& data);
  int GetPointerIndex(int pointerId) const;
  bool IsZoom() const;
  void Drag(const PointerEventData& data, bool drag);
  void PerformZoom();
  void DragCamera(Vector2 delta);
  void UpdateCamera();
  void UpdateCameraHandler(Vector3 pos, float orthographicSize);
  float ClampSize(float size) const;

  bool Initialized_ = false;
  bool ZoomMode_ = false;
  Vector3 ZoomMousePos_{};
  Vector3 WorldZoomPos_{};
  std::vector<PointerData> Pointers_;
  float OrthographicSizeCurrent_ = 0;
  float OrthographicSizeMax_ = 0;
  float OrthographicSizeMin_ = 0;
  float AspectRatio_ = 1;
  Vector2 ScreenSize_{};
  bool PointerIn_ = false;
  float LocationAspect_ = 1.6f;
  Ref<HogWorld> HogWorld_;
};

}  // namespace quill
