#pragma once

namespace quill {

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

 private:
  static inline T* Instance_ = nullptr;
};

}  // namespace quill
