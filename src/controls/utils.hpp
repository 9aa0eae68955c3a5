#pragma once

#include <string_view>

#include "platform/engine/scene_object.hpp"

namespace quill::controls {

class Utils {
 public:
  // Among parent and its active descendants, in hierarchy order, the first object named name;
  // its component T, or null when there is no such object or it has no T.
  template <typename T>
  static T* GetChildByName(std::string_view name, const SceneObject* parent) {
    const SceneObject* found = Find(name, parent);
    return found ? found->GetComponent<T>() : nullptr;
  }

 private:
  static const SceneObject* Find(std::string_view name, const SceneObject* at) {
    if (!at || !at->activeInHierarchy()) return nullptr;
    if (at->name() == name) return at;
    for (size_t i = 0; i < at->childCount(); ++i)
      if (const SceneObject* o = Find(name, at->GetChild(i))) return o;
    return nullptr;
  }
};

}  // namespace quill::controls
