#pragma once

#include "platform/engine/event.hpp"

namespace quill {

class SceneObject;

namespace controls {

// What the controls report, bindable from scene data.
using BoolEvent = Event<bool>;
using TriggerEvent = Event<>;
using ValueEvent = Event<float>;
using ObjectEvent = Event<SceneObject*>;

}  // namespace controls
}  // namespace quill
