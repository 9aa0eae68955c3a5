#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/sequence.hpp"

namespace quill {

class SceneObject;
class Engine;

// Base of every behaviour attached to a scene object. The frame loop calls the hooks below;
// every hook runs only while the object is active in its hierarchy (and, for the per-frame
// ones, while the component is enabled).
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& gameObject() const { return *object_; }
  SceneObject* owner() const { return object_; }

  bool enabled() const { return enabled_; }
  // Disabling stops Update/LateUpdate and calls OnDisable; sequences keep running.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Marked for removal, by itself or with its object.
  bool IsDestroyed() const;
  std::weak_ptr<void> lifetime() const { return life_; }

  template <typename T>
  T* GetComponent() const;

  // Timed sequences owned by this component: they stop when it is destroyed or its object is
  // deactivated. Starting runs the sequence at once up to its first wait.
  using SequenceId = uint64_t;
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();
  bool IsSequenceRunning(SequenceId id) const;
  size_t RunningSequenceCount() const;

  // Delayed calls owned by this component, stopped like sequences. A named call can be
  // cancelled or tested by its name; RegisterAction binds a name to an operation so that
  // Invoke("Name", s) works as scene data expects.
  void RegisterAction(const std::string& name, std::function<void()> action);
  void Invoke(const std::string& name, float seconds);
  void Invoke(std::function<void()> action, float seconds, const std::string& name = {});
  void InvokeRepeating(const std::string& name, float seconds, float period);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

 protected:
  // Once, when the component is added to an active object or its object is first activated;
  // before OnEnable. Set up the component itself here; other objects may not be awake yet.
  virtual void Awake() {}
  // Each time the component becomes enabled on an active object (after Awake the first time).
  virtual void OnEnable() {}
  // Once, just before the component's first Update; every object created in the same frame
  // is awake by now, so look up others here.
  virtual void Start() {}
  // Every frame while active and enabled.
  virtual void Update() {}
  // Every frame after all Updates, sequences, delayed calls, tweens and animations.
  virtual void LateUpdate() {}
  // When the component stops being enabled and active (disabled, deactivated, destroyed).
  virtual void OnDisable() {}
  // Once, when the component is removed at the end of the frame that destroyed it (only if it
  // ever woke). Do not start sequences or create objects here.
  virtual void OnDestroy() {}
  // When the application goes to the background (true) or comes back (false).
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  // Once, before the application quits.
  virtual void OnApplicationQuit() {}

 private:
  friend class SceneObject;
  friend class Engine;

  struct RunningSequence {
    SequenceId id;
    Sequence root;
    std::unique_ptr<SequenceState> state;
    bool stopped = false;
  };
  struct DelayedCall {
    std::string name;
    std::function<void()> action;
    double due;
    float period;  // <= 0: once
    bool cancelled = false;
  };

  void RunAwake();
  void RunEnable();
  void RunDisable();
  void StopOwnedWork();
  void ReapSequences();
  static int resumeDepth;
  // runs_ follows the flags the frame loop tests, set wherever one of them changes, so the loop
  // reads one byte beside the vtable pointer instead of four.
  void RefreshRuns() { runs_ = enabled_ && started_ && !destroyed_ && objectActive_; }

  bool runs_ = false;  // started, enabled, not destroyed, its object active
  SceneObject* object_ = nullptr;
  size_t engineSlot_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;
  bool destroyed_ = false;
  // The object's activeInHierarchy as of the last hook that could change it (every change
  // passes through RequestAwake or RunDisable), so the frame loop's test stays in the component.
  bool objectActive_ = false;
  bool sequencesWatched_ = false;
  bool delaysWatched_ = false;
  size_t unstartedSlot_ = 0;
  std::vector<std::unique_ptr<RunningSequence>> sequences_;
  std::vector<DelayedCall> delayed_;
  std::vector<std::pair<std::string, std::function<void()>>> actions_;
  SequenceId nextSequenceId_ = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace quill
