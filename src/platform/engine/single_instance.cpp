/*
 * Logs an error under the given name, then passes the copy to SceneObject::Destroy; the instance
 * slot stays untouched.
 */
#include "platform/engine/single_instance.hpp"

#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

void RefuseSecondInstance(Component& copy, const char* name) {
  Log::Error(std::string(name) + "::Instance is not null: the second copy is removed");
  SceneObject::Destroy(&copy);
}

}  // namespace quill
