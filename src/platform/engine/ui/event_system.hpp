#pragma once

#include <map>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/pointer_event_data.hpp"

namespace quill {

// Turns the frame's raw pointer events into UI events for the topmost raycast target under
// each pointer, before any Update of the frame. Each pointer id is followed on its own: a
// press, the moves (a drag once the pointer has gone pixelDragThreshold from where it was
// pressed) and the release, which delivers pointer-up, then click (when the press did not turn
// into a drag and ends on the pressed object), then drag end.
class EventSystem : public Component {
 public:
  int pixelDragThreshold = 10;

  static EventSystem* current() { return current_; }

  // The topmost raycast target under a screen point over every canvas with an enabled
  // GraphicRaycaster, or nullptr.
  static SceneObject* RaycastTop(Vector2 screen);
  // Whether the pointer's last event found a raycast target (the mouse by default).
  bool IsPointerOverGameObject(int pointerId = 0) const;
  bool IsPointerDragging(int pointerId) const;

  // Delivers events in order; the frame system calls it with the frame's input.
  void Process(const std::vector<InputEvent>& events);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct PointerRecord {
    PointerEventData data;
    Ref<SceneObject> press, drag, enter;
    bool down = false;
    bool seen = false;
  };
  void Down(PointerRecord& p, Vector2 at);
  void Move(PointerRecord& p, Vector2 at);
  void Up(PointerRecord& p, Vector2 at);
  void UpdateHover(PointerRecord& p, SceneObject* hit);
  static void Refresh(PointerRecord& p);

  std::map<int, PointerRecord> pointers_;
  // Switched off by a handler while delivering: the records go once the delivery returns.
  bool processing_ = false;
  bool forgetPointers_ = false;
  Engine::SystemId system_ = 0;
  bool hasSystem_ = false;
  static inline EventSystem* current_ = nullptr;
};

}  // namespace quill
