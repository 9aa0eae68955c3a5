#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/math_types.hpp"

namespace quill {

class Scene;

// A node of a scene: name, active flag, parent and children, transform, render layer, and the
// components it owns. Objects are created with Create (in the active scene or under a parent)
// and removed with Destroy at the end of the frame.
class SceneObject {
 public:
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // Creates an active object under parent, or as a root of the active scene.
  static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
  // Marks the object (and its children) for removal at the end of the frame.
  static void Destroy(SceneObject* object);
  static void Destroy(Component* component);
  // Finds the first active root-level or nested object with this name in any loaded scene.
  static SceneObject* Find(const std::string& name);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }

  SceneObject* parent() const { return parent_; }
  Scene* scene() const { return scene_; }
  size_t childCount() const { return children_.size(); }
  SceneObject* GetChild(size_t index) const { return children_[index].get(); }
  std::vector<SceneObject*> children() const;
  // "a/b/c" below this object, or nullptr.
  SceneObject* FindChild(const std::string& path) const;
  // Moves the object under another parent (nullptr: a root of its scene). With
  // worldPositionStays the world position is kept, otherwise the local one.
  void SetParent(SceneObject* parent, bool worldPositionStays = false);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const SceneObject* ancestor) const;

  // Transform: position, rotation about z (degrees) and scale relative to the parent.
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }
  Vector3 position() const { return TransformPoint({0, 0, 0}); }
  void SetPosition(Vector3 world);
  float rotation() const;
  Vector3 lossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // Direction and size of a local vector in world space (no translation).
  Vector3 TransformVector(Vector3 local) const;

  int layer() const { return layer_; }
  void SetLayer(int layer, bool recursive = false);

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }

  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_)
      child->GetComponentsInChildren(out, includeInactive);
  }

  template <typename T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Liveness token for code that must hold on to an object that others may destroy.
  std::weak_ptr<void> lifetime() const { return life_; }

  // Moves on whenever any object anywhere gains or loses a component or changes its parent, so
  // a cache of what GetComponent or parent() found stays good while this holds still.
  static uint64_t StructureStamp() { return structureStamp_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Component;

  SceneObject(std::string name, Scene* scene);
  void Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy(bool parentActive);
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<SceneObject> DetachFromOwner();
  std::vector<std::unique_ptr<SceneObject>>& SiblingList();

  std::string name_;
  Scene* scene_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vector3 localPosition_{};
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);

  static inline uint64_t structureStamp_ = 0;
};

template <typename T>
T* Component::GetComponent() const {
  return object_ ? object_->GetComponent<T>() : nullptr;
}

// A reference to an object that may be destroyed by someone else: Get() answers nullptr once it
// is gone (or marked for destruction).
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) { Reset(target); }
  void Reset(T* target) {
    target_ = target;
    if (!target) {
      life_.reset();
      return;
    }
    life_ = target->lifetime();
  }
  T* Get() const {
    if (!target_ || life_.expired()) return nullptr;
    if (target_->IsDestroyed()) return nullptr;
    return target_;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  T* target_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace quill
