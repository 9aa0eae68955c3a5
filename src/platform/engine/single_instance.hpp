#pragma once

namespace quill {

class Component;

// Logs that a second copy of a sole instance was refused and removes the copy, before its
// first frame and without its OnEnable or Start.
void RefuseSecondInstance(Component& copy, const char* name);

// The one live instance of a manager, dialog or hub, reached through T::Instance(). The owner
// claims the slot when it wakes and gives it up when it is destroyed; giving up checks that the
// slot is still its own, so a second copy that woke later and died first leaves the first one
// reachable.
template <typename T>
class SingleInstance {
 public:
  static T* Instance() { return Instance_; }

 protected:
  SingleInstance() = default;
  ~SingleInstance() { ReleaseInstance(); }

  void ClaimInstance() { Instance_ = static_cast<T*>(this); }
  void ReleaseInstance() {
    if (Instance_ == static_cast<T*>(this)) Instance_ = nullptr;
  }
  // For a component of which the run must have one (a long-lived manager): claims the slot,
  // or, while a live copy holds it, refuses this one ("<name>::Instance is not null", the copy
  // removed) and answers false, upon which the caller's Awake stops.
  bool ClaimSoleInstance(const char* name) {
    if (Instance_ && Instance_ != static_cast<T*>(this)) {
      RefuseSecondInstance(*static_cast<Component*>(static_cast<T*>(this)), name);
      return false;
    }
    ClaimInstance();
    return true;
  }
  // The slot is this copy's; a refused copy's OnDestroy must leave the live one's work alone.
  bool OwnsInstance() const { return Instance_ == static_cast<const T*>(this); }

 private:
  static inline T* Instance_ = nullptr;
};

}  // namespace quill
