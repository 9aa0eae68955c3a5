/*
 * Runs a component's life-cycle hooks and keeps its sequences and delayed calls. The flags decide
 * which hooks are due, and runs_ is refreshed whenever one of them changes. Sequences and calls
 * are only marked when stopped; the engine, which is told of an owner through WatchSequences and
 * WatchDelayedCalls, resumes them and clears away the marked ones later.
 */
#include "platform/engine/component.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"

namespace quill {

// Shared by all components, and raised by the engine too around its resumes and wait conditions.
// While it is above 0, no component frees a sequence.
int Component::resumeDepth = 0;

Component::~Component() = default;

bool Component::IsDestroyed() const {
  return destroyed_ || (object_ && object_->IsDestroyed());
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

// The flag changes before any hook runs, so hooks see the new value. On an inactive object only
// the flag is stored, without a hook.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  objectActive_ = object_ && object_->activeInHierarchy();
  RefreshRuns();
  if (!object_ || !object_->activeInHierarchy() || destroyed_) return;
  if (enabled) {
    if (!awoken_) {
      RunAwake();
    }
    // Awake may have disabled the component again; RunEnable tests the flags afresh and then skips
    // OnEnable.
    RunEnable();
  } else {
    RunDisable();
  }
}

void Component::RunAwake() {
  if (awoken_) return;
  // Set before the call, so an Awake that leads back here does not run twice.
  awoken_ = true;
  Awake();
}

// enableCalled_ pairs the hooks: OnEnable does not repeat until RunDisable has cleared it, and
// OnDisable comes only after an OnEnable.
void Component::RunEnable() {
  objectActive_ = object_ && object_->activeInHierarchy();
  RefreshRuns();
  if (enableCalled_ || !enabled_ || destroyed_) return;
  enableCalled_ = true;
  OnEnable();
}

void Component::RunDisable() {
  objectActive_ = object_ && object_->activeInHierarchy();
  RefreshRuns();
  if (!enableCalled_) return;
  enableCalled_ = false;
  OnDisable();
}

void Component::StopOwnedWork() {
  StopAllSequences();
  CancelInvoke();
}

// Answers 0 when nothing was started; real ids count up from 1 within the component.
Component::SequenceId Component::StartSequence(Sequence sequence) {
  if (!sequence.Valid()) return 0;
  if (!object_ || !object_->activeInHierarchy() || destroyed_) {
    Log::Warning("Sequence not started: " + (object_ ? object_->name() : std::string("?")) +
                 " is inactive");
    return 0;
  }
  auto run = std::make_unique<RunningSequence>();
  run->id = ++nextSequenceId_;
  run->state = std::make_unique<SequenceState>();
  run->root = std::move(sequence);
  run->root.handle().promise().state = run->state.get();
  run->state->current = run->root.handle();
  const SequenceId id = run->id;
  // The state lives on the heap, so this pointer holds even if the resumed body starts more
  // sequences and sequences_ reallocates.
  SequenceState* state = run->state.get();
  sequences_.push_back(std::move(run));
  if (!sequencesWatched_) Engine::Current()->WatchSequences(this);
  // Runs to its first wait now, as a call would; it may stop itself or its owner meanwhile.
  ++resumeDepth;
  state->current.resume();
  --resumeDepth;
  // Frees a sequence that finished without waiting. When this start came from inside another
  // sequence, resumeDepth is still above 0 and the entry stays for a later pass.
  ReapSequences();
  return id;
}

// Only marks the entry, since the caller may be that very sequence; an unknown id has no effect.
void Component::StopSequence(SequenceId id) {
  for (auto& s : sequences_) {
    if (s->id == id) s->stopped = true;
  }
}

void Component::StopAllSequences() {
  for (auto& s : sequences_)
    s->stopped = true;
}

// A stopped or finished sequence counts as not running even while its entry still awaits removal.
bool Component::IsSequenceRunning(SequenceId id) const {
  for (const auto& s : sequences_) {
    if (s->id == id) return !s->stopped && !s->state->done;
  }
  return false;
}

size_t Component::RunningSequenceCount() const {
  size_t n = 0;
  for (const auto& s : sequences_)
    n += (!s->stopped && !s->state->done) ? 1 : 0;
  return n;
}

void Component::ReapSequences() {
  // Never destroy a coroutine frame that is executing: a sequence may start or stop others
  // from inside its own body, so frames are released only once no resume is under way.
  if (resumeDepth > 0) return;
  std::erase_if(sequences_, [](const std::unique_ptr<RunningSequence>& s) {
    return s->stopped || s->state->done;
  });
}

// Registering a name again replaces its operation. Calls already scheduled hold their own copy and
// still run the old one.
void Component::RegisterAction(const std::string& name, std::function<void()> action) {
  for (auto& [n, a] : actions_) {
    if (n == name) {
      a = std::move(action);
      return;
    }
  }
  actions_.emplace_back(name, std::move(action));
}

void Component::Invoke(const std::string& name, float seconds) {
  for (auto& [n, a] : actions_) {
    if (n == name) {
      Invoke(a, seconds, name);
      return;
    }
  }
  Log::Error("Invoke: no operation \"" + name + "\" on " +
             (object_ ? object_->name() : std::string("?")));
}

void Component::Invoke(std::function<void()> action, float seconds, const std::string& name) {
  // Like sequences, delayed calls belong to an active owner; deactivation would cancel them.
  if (!object_ || !object_->activeInHierarchy() || destroyed_) {
    Log::Warning("Invoke not scheduled: " + (object_ ? object_->name() : std::string("?")) +
                 " is inactive");
    return;
  }
  // A negative delay counts as 0. At time 10, a delay of 1.5 is due at 11.5 and a delay of -2 at
  // 10. The period of 0 makes it a single call.
  delayed_.push_back(
      {name, std::move(action), Time::timeAsDouble() + std::max(0.0f, seconds), 0.0f, false});
  if (!delaysWatched_) Engine::Current()->WatchDelayedCalls(this);
}

void Component::InvokeRepeating(const std::string& name, float seconds, float period) {
  if (!object_ || !object_->activeInHierarchy() || destroyed_) {
    Log::Warning("InvokeRepeating not scheduled: " + name + " on an inactive object");
    return;
  }
  for (auto& [n, a] : actions_) {
    if (n == name) {
      // The first run comes after the given delay and later ones a period apart; a period of 0 or
      // less gives a single run.
      delayed_.push_back({name, a, Time::timeAsDouble() + std::max(0.0f, seconds), period, false});
      if (!delaysWatched_) Engine::Current()->WatchDelayedCalls(this);
      return;
    }
  }
  Log::Error("InvokeRepeating: no operation \"" + name + "\"");
}

// Cancels every pending call of that name. Entries are marked, not erased, because the engine may
// be walking delayed_ by index when an action cancels.
void Component::CancelInvoke(const std::string& name) {
  for (auto& d : delayed_) {
    if (d.name == name) d.cancelled = true;
  }
}

void Component::CancelInvoke() {
  for (auto& d : delayed_)
    d.cancelled = true;
}

bool Component::IsInvoking(const std::string& name) const {
  return std::any_of(delayed_.begin(), delayed_.end(),
                     [&](const DelayedCall& d) { return !d.cancelled && d.name == name; });
}

bool Component::IsInvoking() const {
  return std::any_of(delayed_.begin(), delayed_.end(),
                     [](const DelayedCall& d) { return !d.cancelled; });
}

}  // namespace quill
