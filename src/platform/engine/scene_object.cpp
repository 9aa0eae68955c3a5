/*
 * Keeps the tree of objects: who owns whom, which are active, and where they stand in the world.
 * Each object is owned by its parent's children_ or, without a parent, by its scene's roots_, and
 * moving it means moving that one unique_ptr. World values are not stored but worked out from
 * local ones up the parent chain, while the active state is stored and pushed down the tree.
 * Destroy only marks and queues, so pointers stay valid until the teardown. Attaching, destroying
 * and activating need a current Engine.
 */
#include "platform/engine/scene_object.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"

namespace quill {
namespace {

// Turns counter-clockwise about z: (1, 0) by 90 degrees becomes (0, 1). Zero degrees returns early
// and keeps the values exact.
Vector3 Rotate(Vector3 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Depth first, the object before its children; an inactive or destroyed object hides its whole
// subtree.
SceneObject* FindIn(SceneObject* o, const std::string& name) {
  if (!o->activeInHierarchy() || o->IsDestroyed()) return nullptr;
  if (o->name() == name) return o;
  for (size_t i = 0; i < o->childCount(); ++i) {
    if (auto* f = FindIn(o->GetChild(i), name)) return f;
  }
  return nullptr;
}

}  // namespace

SceneObject::SceneObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

SceneObject::~SceneObject() {
  // Children first, then components, so no component outlives the objects it may point at.
  children_.clear();
  // All components are unregistered before the first is freed. The engine may already be gone at
  // this point.
  for (auto& c : components_) {
    if (Engine::Current()) Engine::Current()->UnregisterComponent(c.get());
  }
  components_.clear();
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  if (parent) {
    auto child = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), parent->scene_));
    child->parent_ = parent;
    // Set directly because a new child has no components to wake.
    child->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(child));
    return parent->children_.back().get();
  }
  Engine* engine = Engine::Current();
  return engine->activeScene()->CreateRoot(std::move(name));
}

void SceneObject::Destroy(SceneObject* object) {
  if (!object || object->destroyed_) return;
  // The whole subtree is marked at once, so searches and drawing skip it from now on although it
  // still exists.
  std::function<void(SceneObject*)> mark = [&](SceneObject* o) {
    o->destroyed_ = true;
    for (auto& c : o->components_)
      c->StopOwnedWork();
    for (auto& ch : o->children_)
      mark(ch.get());
  };
  mark(object);
  // Only the top object is queued, as its descendants are owned by it. A child destroyed earlier
  // has its own entry and may be freed along with its parent first, so the lifetime travels with
  // the pointer.
  Engine::Current()->marked_.emplace_back(object, object->lifetime());
}

void SceneObject::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  component->StopOwnedWork();
  component->destroyed_ = true;
  ++structureStamp_;
  component->RefreshRuns();
  Engine::Current()->markedComponents_.emplace_back(component, component->lifetime());
}

SceneObject* SceneObject::Find(const std::string& name) {
  for (Scene* s : Engine::Current()->LoadedScenes()) {
    for (SceneObject* r : s->GetRootObjects()) {
      if (auto* f = FindIn(r, name)) return f;
    }
  }
  return nullptr;
}

std::vector<SceneObject*> SceneObject::children() const {
  std::vector<SceneObject*> out;
  out.reserve(children_.size());
  for (const auto& c : children_)
    out.push_back(c.get());
  return out;
}

SceneObject* SceneObject::FindChild(const std::string& path) const {
  const SceneObject* cur = this;
  size_t start = 0;
  // "Panel/Title" looks for "Panel", then from position 6 for "Title". The first living child with
  // a matching name is taken with no going back, so a twin holding the rest of the path is not
  // tried. Inactive children are found too, unlike in Find.
  while (cur && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const SceneObject* next = nullptr;
    for (const auto& c : cur->children_) {
      if (c->name_ == part && !c->destroyed_) {
        next = c.get();
        break;
      }
    }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<SceneObject*>(cur);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = this;
  components_.push_back(std::move(component));
  ++structureStamp_;
  Engine::Current()->RegisterComponent(c);
  // On an inactive object the component waits until UpdateActiveInHierarchy asks for its
  // awakening.
  if (activeInHierarchy_ && !destroyed_) Engine::Current()->RequestAwake(c);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // An unchanged state ends the walk, since everything below already agrees with it.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine* engine = Engine::Current();
  if (now) {
    // Indexed, with size and state read again at each step: a hook may attach a component, which
    // can move the list, or switch the object off again.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
      Component* c = components_[i].get();
      if (!c->destroyed_) engine->RequestAwake(c);
    }
  } else {
    for (size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i) {
      Component* c = components_[i].get();
      c->RunDisable();
      // Switched back on from OnDisable: the rest stay enabled and keep their work.
      if (activeInHierarchy_) break;
      c->StopOwnedWork();
    }
  }
  // A hook above may have flipped this object again; children follow its final state.
  for (size_t i = 0; i < children_.size(); ++i) {
    children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
  }
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() {
  return parent_ ? parent_->children_ : scene_->roots_;
}

std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
  auto& list = SiblingList();
  auto it = std::find_if(list.begin(), list.end(),
                         [this](const std::unique_ptr<SceneObject>& p) { return p.get() == this; });
  // The object must be in the list, which SetParent checks through GetSiblingIndex. The caller now
  // holds the only ownership, and dropping it deletes the object.
  std::unique_ptr<SceneObject> self = std::move(*it);
  list.erase(it);
  return self;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_)
    c->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (GetSiblingIndex() < 0) {
    // Already taken out of its parent for the end-of-frame teardown (a hook of its own).
    Log::Error("SetParent: " + name_ + " is being destroyed");
    return;
  }
  // Starts at the new parent itself, so making an object its own parent is refused too. A cycle
  // would make every walk up the parents endless.
  for (SceneObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("SetParent: " + name_ + " cannot become a child of its own descendant");
      return;
    }
  }
  // Read before the move, because these are computed through parent_.
  const Vector3 worldPos = position();
  const float worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  // Has to come before parent_ changes, since parent_ decides which list is searched.
  std::unique_ptr<SceneObject> self = DetachFromOwner();
  parent_ = parent;
  ++structureStamp_;
  if (parent) {
    SetSceneRecursive(parent->scene_);
    parent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
    // World rotation 90 under a parent at 30 becomes local 60, and world scale 6 under a parent
    // scaled 2 becomes 3. A parent scale of zero cannot be divided out, so the world value is kept
    // as the local one.
    localRotation_ = parent ? worldRot - parent->rotation() : worldRot;
    const Vector3 ps = parent ? parent->lossyScale() : Vector3{1, 1, 1};
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                   ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                   ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
  }
  // Last, because hooks may run here and should find the object already in its new place.
  UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

int SceneObject::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void SceneObject::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  const int cur = GetSiblingIndex();
  if (cur < 0) return;
  // The object counts in the size, so the last valid place is size - 1.
  const int target = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (target == cur) return;
  auto self = std::move(list[cur]);
  // The target is the index after removal: moving A to 2 in A B C D leaves B C D, then gives B C A
  // D.
  list.erase(list.begin() + cur);
  list.insert(list.begin() + target, std::move(self));
}

void SceneObject::SetAsLastSibling() {
  SetSiblingIndex(static_cast<int>(SiblingList().size()));
}
void SceneObject::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  // An object counts as a child of itself; a null ancestor gives false.
  for (const SceneObject* p = this; p; p = p->parent_) {
    if (p == ancestor) return true;
  }
  return false;
}

void SceneObject::SetPosition(Vector3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float SceneObject::rotation() const {
  // A plain sum that is not wrapped, so 300 under 100 gives 400.
  return localRotation_ + (parent_ ? parent_->rotation() : 0.0f);
}

Vector3 SceneObject::lossyScale() const {
  // Multiplied axis by axis without regard to rotation, so under a turned and unevenly scaled
  // chain it only approximates what TransformPoint does.
  const Vector3 p = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vector3 SceneObject::TransformPoint(Vector3 local) const {
  // Scale, then rotate, then move: (1, 0) with scale 2, rotation 90 and position (5, 0) goes to
  // (2, 0), (0, 2) and (5, 2).
  Vector3 v{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
  v = Rotate(v, localRotation_) + localPosition_;
  return parent_ ? parent_->TransformPoint(v) : v;
}

Vector3 SceneObject::TransformVector(Vector3 local) const {
  Vector3 v{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
  // No position is added, as a direction or size does not depend on where the object stands.
  v = Rotate(v, localRotation_);
  return parent_ ? parent_->TransformVector(v) : v;
}

Vector3 SceneObject::InverseTransformPoint(Vector3 world) const {
  // Undoes TransformPoint from the outermost parent inwards: (5, 2) becomes (0, 2), then (2, 0),
  // then (1, 0). An axis scaled to zero has no inverse and gives 0.
  Vector3 v = parent_ ? parent_->InverseTransformPoint(world) : world;
  v = Rotate(v - localPosition_, -localRotation_);
  return {localScale_.x != 0 ? v.x / localScale_.x : 0,
          localScale_.y != 0 ? v.y / localScale_.y : 0,
          localScale_.z != 0 ? v.z / localScale_.z : 0};
}

void SceneObject::SetLayer(int layer, bool recursive) {
  layer_ = layer;
  // Create does not copy the layer, so children added later do not pick it up from here.
  if (!recursive) return;
  for (auto& c : children_)
    c->SetLayer(layer, true);
}

}  // namespace quill
