/*
 * Drives the game one frame per Tick: input, Starts and Updates, sequences, delayed calls,
 * LateUpdates, rendering, then destruction and scene changes. Hooks may create or destroy things
 * at nearly any point, so the passes walk their lists by index up to a count taken at the start,
 * and removal leaves a null in the slot until a later tidy-up. Destroyed objects and scene loads
 * asked for inside a frame wait in queues for its end. Components keep their slot numbers, which
 * also give the creation order used to sort the owners of sequences and delayed calls.
 */
#include "platform/engine/engine.hpp"

#include <algorithm>

#include "platform/engine/component.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"

namespace quill {
namespace {
// Frame times are sums of float steps; a wait of exactly n steps must not slip a frame.
constexpr double kTimeEpsilon = 1e-6;

// Visits a parent before its children. The child count is read again at each step, so a child
// appended by f is visited too.
template <typename F>
void ForEachInTree(SceneObject* o, F&& f) {
  f(o);
  for (size_t i = 0; i < o->childCount(); ++i)
    ForEachInTree(o->GetChild(i), f);
}
}  // namespace

// Time and Input are shared by the whole process, so a new engine clears what an earlier one left
// there. The empty "Untitled" scene gives activeScene_ a target before the first load.
Engine::Engine() {
  if (current_) Log::Error("Engine: a second engine replaces the running one");
  current_ = this;
  Time::deltaTime_ = Time::unscaledDeltaTime_ = 0;
  Time::time_ = Time::unscaledTime_ = Time::realtime_ = 0;
  Time::frameCount_ = 0;
  Time::timeScale_ = 1;
  Input::Reset();
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
  persistent_->loaded_ = true;
  scenes_.push_back(std::make_unique<Scene>("Untitled"));
  scenes_.back()->loaded_ = true;
  activeScene_ = scenes_.back().get();
}

Engine::~Engine() {
  Shutdown();
  // An engine that has been replaced must not clear the pointer to its successor.
  if (current_ == this) current_ = nullptr;
}

// A second call, such as the destructor's after an explicit shutdown, finds quitDone_ set and the
// scenes gone, so the quit hooks are not repeated. Persistent objects go last, after the scenes
// that may use them.
void Engine::Shutdown() {
  if (!quitDone_) {
    quitDone_ = true;
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
      Component* c = components_[i];
      if (c && c->awoken_ && c->object_->activeInHierarchy() && !c->destroyed_) {
        c->OnApplicationQuit();
      }
    }
  }
  DestroyMarked();
  while (!scenes_.empty()) {
    UnloadScene(scenes_.back().get());
  }
  if (persistent_) {
    while (!persistent_->roots_.empty()) {
      // The root leaves the list before its hooks run, so an OnDestroy that changes roots_ cannot
      // disturb the one being torn down.
      auto root = std::move(persistent_->roots_.back());
      persistent_->roots_.pop_back();
      DestroyTree(std::move(root));
    }
  }
  activeScene_ = nullptr;
  CompactComponents();
}

Engine::SystemId Engine::AddSystem(FramePhase phase, std::function<void()> system) {
  systems_.push_back({++nextSystemId_, phase, std::move(system)});
  return systems_.back().id;
}

// Only empties the entry, because a system may remove itself or another while RunSystems walks the
// list. The next RunSystems erases it, whichever phase that runs.
void Engine::RemoveSystem(SystemId id) {
  for (auto& s : systems_) {
    if (s.id == id) s.run = nullptr;
  }
}

// Systems of one phase run in the order they were added. The size is read again at each step, so
// one added during the pass for the same phase still runs in it.
void Engine::RunSystems(FramePhase phase) {
  for (size_t i = 0; i < systems_.size(); ++i) {
    if (systems_[i].phase != phase || !systems_[i].run) continue;
    // Runs a copy: the system may add another, which can move the entries, or remove itself, which
    // would destroy the function while it executes.
    auto run = systems_[i].run;
    run();
  }
  std::erase_if(systems_, [](const System& s) { return !s.run; });
}

// The component joins both lists at the end, and its slots let UnregisterComponent find it without
// a search. It gets no Update yet, since runs_ stays false until started_ is set.
void Engine::RegisterComponent(Component* c) {
  c->objectActive_ = c->object_ && c->object_->activeInHierarchy();
  c->RefreshRuns();
  c->engineSlot_ = components_.size();
  components_.push_back(c);
  c->unstartedSlot_ = unstarted_.size();
  unstarted_.push_back(c);
}

// Each slot is checked to hold this very component before it is cleared. A component that has
// started has already left unstarted_, so its old slot number there means nothing.
void Engine::UnregisterComponent(Component* c) {
  if (c->engineSlot_ < components_.size() && components_[c->engineSlot_] == c) {
    components_[c->engineSlot_] = nullptr;
    componentsHaveHoles_ = true;
  }
  if (!c->started_ && c->unstartedSlot_ < unstarted_.size() && unstarted_[c->unstartedSlot_] == c) {
    unstarted_[c->unstartedSlot_] = nullptr;
  }
  if (c->sequencesWatched_) Forget(sequenceOwners_, c);
  if (c->delaysWatched_) Forget(delayOwners_, c);
  c->sequencesWatched_ = c->delaysWatched_ = false;
}

// New owners wait in joining until the next Join, so the owners list never grows while
// RunSequences walks it.
void Engine::WatchSequences(Component* c) {
  c->sequencesWatched_ = true;
  sequenceOwners_.joining.push_back(c);
}

void Engine::WatchDelayedCalls(Component* c) {
  c->delaysWatched_ = true;
  delayOwners_.joining.push_back(c);
}

// Merges the waiting owners into the list before a pass. Nulls are erased first, because the order
// test and the sort read engineSlot_ through the pointers.
void Engine::Join(Watched& list) {
  std::erase(list.owners, nullptr);
  if (list.joining.empty()) return;
  std::erase(list.joining, nullptr);
  // A cheap test of the seam between the lists: owners in slots 2 and 5 joined by slot 3 fail it
  // and get sorted. Newcomers in slots 7 and 6 pass it, which is why the whole list is checked as
  // well.
  const bool inOrder = list.owners.empty() || list.joining.empty() ||
                       list.owners.back()->engineSlot_ < list.joining.front()->engineSlot_;
  list.owners.insert(list.owners.end(), list.joining.begin(), list.joining.end());
  list.joining.clear();
  // Creation order, as a walk over every component would take them.
  if (!inOrder || !std::is_sorted(list.owners.begin(), list.owners.end(),
                                  [](const Component* a, const Component* b) {
                                    return a->engineSlot_ < b->engineSlot_;
                                  })) {
    std::sort(list.owners.begin(), list.owners.end(), [](const Component* a, const Component* b) {
      return a->engineSlot_ < b->engineSlot_;
    });
  }
}

// Writes nulls instead of erasing, since a pass may be walking owners by index and tests for this
// null to learn that its component has gone.
void Engine::Forget(Watched& list, Component* c) {
  for (auto* v : {&list.owners, &list.joining}) {
    for (Component*& o : *v) {
      if (o == c) o = nullptr;
    }
  }
}

// Erasing keeps the order, so the renumbered slots still rise with creation. It must not run
// inside a walk by index, which would then skip components.
void Engine::CompactComponents() {
  if (!componentsHaveHoles_) return;
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i)
    components_[i]->engineSlot_ = i;
  componentsHaveHoles_ = false;
}

// Wakes the component now, or queues it while a batch is open so that the whole group exists
// before the first Awake. The activity flag is refreshed in both cases.
void Engine::RequestAwake(Component* c) {
  c->objectActive_ = c->object_->activeInHierarchy();
  c->RefreshRuns();
  if (awakeBatch_ > 0) {
    awakeQueue_.push_back(c);
    return;
  }
  c->RunAwake();
  // Asked again after Awake, which may have deactivated the object or destroyed the component.
  if (c->object_->activeInHierarchy() && !c->destroyed_) c->RunEnable();
}

void Engine::EndAwakeBatch() {
  // Batches nest and only the outermost end wakes the queue: after two begins, the first end goes
  // from 2 to 1 and returns, the second reaches 0. An end without a begin is ignored.
  if (awakeBatch_ == 0 || --awakeBatch_ > 0) return;
  // Taken out first: a batch opened by one of these Awakes (a template built there) wakes only
  // its own components, not the rest of this one.
  const std::vector<Component*> queue = std::move(awakeQueue_);
  awakeQueue_.clear();
  for (Component* c : queue) {
    // An earlier Awake in this queue may have destroyed this component or switched its object off.
    if (c->destroyed_ || !c->object_->activeInHierarchy()) continue;
    c->RunAwake();
    if (c->object_->activeInHierarchy() && !c->destroyed_) c->RunEnable();
  }
}

// Advances the clocks, then runs the phases in a fixed order. With dt 0.016 and a time scale of
// 0.5, time_ gains 0.008 and the unscaled clocks 0.016. At scale 0 Updates still run, but timed
// waits and delayed calls stop coming closer.
void Engine::Tick(float dt) {
  if (dt < 0) dt = 0;
  inFrame_ = true;
  ++Time::frameCount_;
  Time::unscaledDeltaTime_ = dt;
  Time::deltaTime_ = dt * Time::timeScale_;
  Time::time_ += Time::deltaTime_;
  Time::unscaledTime_ += dt;
  Time::realtime_ += dt;
  Device::AdvanceClock(dt);

  // Taken out first, so events queued by this frame's hooks wait for the next one.
  std::vector<InputEvent> events = std::move(pendingInput_);
  pendingInput_.clear();
  for (const auto& e : events) {
    // Applied before the input is handed on, so this frame's hooks already see the new size.
    if (e.kind == InputEvent::Kind::Resize) Device::SetScreenSize(e.width, e.height);
    if (e.kind == InputEvent::Kind::Quit) RequestQuit();
  }
  Input::BeginFrame(events);
  for (const auto& e : Input::FrameEvents()) {
    if (e.kind == InputEvent::Kind::Pause) DispatchPause(true);
    if (e.kind == InputEvent::Kind::Resume) DispatchPause(false);
  }
  RunSystems(FramePhase::AfterInput);

  RunStartAndUpdate();
  RunSequences(false);
  RunDelayedCalls();
  RunSystems(FramePhase::AfterUpdate);
  RunLateUpdate();
  RunSystems(FramePhase::Render);
  RunSequences(true);
  RunSystems(FramePhase::EndOfFrame);

  // Destroyed objects go before the scene requests run. The second call clears what the hooks and
  // completion handlers of those requests destroyed in turn.
  DestroyMarked();
  ProcessSceneRequests();
  DestroyMarked();

  // By index: a completion handler may ask for another release and grow the list.
  for (size_t i = 0, n = releases_.size(); i < n; ++i) {
    // A release asked for in frame 10 runs at the end of frame 11, which gives objects destroyed
    // in the asking frame time to go and drop their assets.
    if (releases_[i].op && releases_[i].frame < Time::frameCount_) {
      for (auto& release : assetReleasers_)
        release();
      // Moved out before completing, because a handler that grows the list may move its entries.
      // The emptied op also marks the entry for erasing below.
      auto op = std::move(releases_[i].op);
      op->Complete();
    }
  }
  std::erase_if(releases_, [](const PendingRelease& r) { return !r.op; });

  if (quitRequested_ && !quitDone_) {
    // Set before the hooks, so the Shutdown that follows does not tell the components twice.
    quitDone_ = true;
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
      Component* c = components_[i];
      if (c && c->awoken_ && c->object_->activeInHierarchy() && !c->destroyed_) {
        c->OnApplicationQuit();
      }
    }
  }
  CompactComponents();
  inFrame_ = false;
}

// Reaches disabled components too, as long as they are awake and their object is active. Listeners
// of the event hear it after the components.
void Engine::DispatchPause(bool paused) {
  for (size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    if (c && c->awoken_ && !c->destroyed_ && c->object_->activeInHierarchy()) {
      c->OnApplicationPause(paused);
    }
  }
  ApplicationPausedEvent.Invoke(paused);
}

// The per-frame hooks' test, written out here so the loop pays no call for it.
inline bool Engine::Runs(const Component* c) {
  // Leaves out started_, unlike runs_, because it is used to choose the components that still
  // await their Start.
  return c->enabled_ && !c->destroyed_ && c->objectActive_;
}

// Finishes the Starts before the first Update, so an Update can rely on what the Starts of this
// pass set up. A component that is asleep, disabled or inactive stays in unstarted_ and is tried
// again next frame.
void Engine::RunStartAndUpdate() {
  // Only components created before this pass start in it; those its Starts create wait.
  const size_t pending = unstarted_.size();
  for (size_t i = 0; i < pending; ++i) {
    Component* c = unstarted_[i];
    if (c && c->awoken_ && Runs(c)) {
      // The slot is emptied and started_ set before the hook, so the entry is already settled if
      // Start destroys the component.
      unstarted_[i] = nullptr;
      c->started_ = true;
      c->RefreshRuns();
      c->Start();
    }
  }
  if (!unstarted_.empty()) {
    std::erase(unstarted_, nullptr);
    for (size_t i = 0; i < unstarted_.size(); ++i)
      unstarted_[i]->unstartedSlot_ = i;
  }
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // A component that has not started yet (it woke during this pass) waits for the next frame.
    if (c && c->runs_) c->Update();
  }
}

void Engine::RunLateUpdate() {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->runs_) c->LateUpdate();
  }
}

// Called twice a frame: once after the Updates for frame, time and condition waits, and once after
// rendering for end-of-frame waits. Enabled state is not tested, since disabling a component
// leaves its sequences running.
void Engine::RunSequences(bool endOfFrame) {
  Join(sequenceOwners_);
  const double now = Time::time_;
  // By index over the owners at the start: sequences started meanwhile join the next pass.
  const size_t n = sequenceOwners_.owners.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = sequenceOwners_.owners[i];
    if (!c || c->destroyed_) continue;
    // Sequences this component starts during the loop lie beyond the count and wait for a later
    // pass.
    const size_t count = c->sequences_.size();
    for (size_t j = 0; j < count; ++j) {
      Component::RunningSequence* s = c->sequences_[j].get();
      if (s->stopped || s->state->done) continue;
      const SequenceWait& w = s->state->wait;
      bool ready = false;
      if (endOfFrame) {
        ready = w.kind == SequenceWait::Kind::EndOfFrame;
      } else {
        switch (w.kind) {
          case SequenceWait::Kind::NextFrame:
          case SequenceWait::Kind::None:
            // A wait stamped with frame 10 is first resumed in frame 11, never in its own frame.
            ready = Time::frameCount_ > w.frame;
            break;
          case SequenceWait::Kind::Seconds:
            // With a target of 0.3 and summed steps of 0.2999999, the added 0.000001 lets the wait
            // end in this frame, not the next.
            ready = now + kTimeEpsilon >= w.resumeAt;
            break;
          case SequenceWait::Kind::Until:
            // Counted as a resume: a condition that starts a sequence must not tidy this list
            // while it is walked.
            ++Component::resumeDepth;
            // A wait without a condition is ready at once. The condition may itself stop this
            // sequence, hence the second look at stopped below.
            ready = !w.condition || w.condition();
            --Component::resumeDepth;
            break;
          case SequenceWait::Kind::EndOfFrame:
            break;
        }
      }
      if (!ready || s->stopped) continue;
      // Cleared before the resume, because the sequence may set its next wait while it runs;
      // clearing afterwards would erase that one.
      s->state->wait = {};
      ++Component::resumeDepth;
      s->state->current.resume();
      --Component::resumeDepth;
    }
    // The resumes may have removed this owner (its object torn down): look again.
    if (sequenceOwners_.owners[i] != c) continue;
    c->ReapSequences();
    if (c->sequences_.empty()) {
      // An owner with nothing left drops out, and the cleared flag shows that it must be watched
      // again for its next sequence. Join erases the null.
      c->sequencesWatched_ = false;
      sequenceOwners_.owners[i] = nullptr;
    }
  }
}

// Runs each due call at most once per pass. Calls the component adds to itself meanwhile lie
// beyond the count and wait, even with no delay.
void Engine::RunDelayedCalls() {
  Join(delayOwners_);
  const double now = Time::time_;
  const size_t n = delayOwners_.owners.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = delayOwners_.owners[i];
    if (!c || c->destroyed_) continue;
    const size_t count = c->delayed_.size();
    for (size_t j = 0; j < count; ++j) {
      auto& d = c->delayed_[j];
      if (d.cancelled || now + kTimeEpsilon < d.due) continue;
      if (d.period > 0) {
        // Counts from the due time, not from now, so repeats do not drift: with a period of 0.5, a
        // call due at 1.0 and run at 1.02 is next due at 1.5. After a long frame the missed
        // repeats catch up one per frame.
        d.due += d.period;
      } else {
        d.cancelled = true;
      }
      // Copied because the action may add a delayed call, which can move the entries and leave d
      // dangling.
      auto action = d.action;
      if (action) action();
      if (c->destroyed_ || delayOwners_.owners[i] != c) break;
    }
    if (delayOwners_.owners[i] != c) continue;
    std::erase_if(c->delayed_, [](const Component::DelayedCall& d) { return d.cancelled; });
    if (c->delayed_.empty()) {
      c->delaysWatched_ = false;
      delayOwners_.owners[i] = nullptr;
    }
  }
}

// Takes a tree already removed from its owner. The first walk disables everything and stops its
// work, the second calls OnDestroy, and memory is freed only at the end, so the hooks can still
// reach other objects of the tree.
void Engine::DestroyTree(std::unique_ptr<SceneObject> root) {
  ForEachInTree(root.get(), [](SceneObject* o) {
    o->destroyed_ = true;
    for (auto& c : o->components_) {
      c->RunDisable();
      c->StopOwnedWork();
    }
  });
  ForEachInTree(root.get(), [](SceneObject* o) {
    for (auto& c : o->components_) {
      if (c->awoken_) c->OnDestroy();
      c->destroyed_ = true;
      ++SceneObject::structureStamp_;
      c->RefreshRuns();
    }
  });
  root.reset();
}

void Engine::DestroyMarked() {
  // Loop: OnDestroy may destroy further objects.
  while (!marked_.empty() || !markedComponents_.empty()) {
    // Both lists are moved out before they are walked, since the hooks may mark more; the outer
    // loop takes those in another round.
    auto comps = std::move(markedComponents_);
    markedComponents_.clear();
    for (auto& marked : comps) {
      // The pointer may outlive its component, for instance when a tree holding it was torn down
      // earlier, so the lifetime is tested before it is read.
      if (marked.second.expired()) continue;
      Component* c = marked.first;
      SceneObject* o = c->object_;
      if (!o || o->destroyed_) continue;  // goes with its object
      c->RunDisable();
      if (c->awoken_) c->OnDestroy();
      // Must come before the erase below, which frees the component.
      UnregisterComponent(c);
      auto& list = o->components_;
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
      ++SceneObject::structureStamp_;
    }
    auto objects = std::move(marked_);
    marked_.clear();
    for (auto& [o, life] : objects) {
      if (life.expired()) continue;
      // An ancestor marked too takes this one with it.
      bool covered = false;
      // With a parent and its child both marked, the child is passed over here if it comes first,
      // and has expired if the parent does. Either way its hooks run once.
      for (SceneObject* p = o->parent_; p; p = p->parent_) {
        for (auto& [q, ql] : objects) {
          if (q == p && !ql.expired()) covered = true;
        }
      }
      if (covered) continue;
      DestroyTree(o->DetachFromOwner());
    }
  }
}

// Registering a name again replaces its builder.
void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}

std::vector<std::string> Engine::RegisteredScenes() const {
  std::vector<std::string> out;
  for (const auto& [name, b] : builders_)
    out.push_back(name);
  return out;
}

void Engine::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (!HasSceneBuilder(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded: it is not registered");
    return;
  }
  // Inside a frame, or while a scene is built and woken, objects of the scenes being replaced
  // are still running hooks: the load waits for the end of the frame.
  if (!inFrame_ && scenesBeingBuilt_ == 0) {
    LoadSceneNow(name, mode);
    return;
  }
  // Asked again before the load has happened (every part of a game scene started alone asks
  // for the start-up scene): loaded once.
  if (PendingLoad(name, mode, false)) return;
  sceneRequests_.push_back({SceneRequest::Kind::Load, name, mode, nullptr, Time::frameCount_});
}

// Loads with and without an operation are kept apart, because a caller of LoadSceneAsync needs one
// to hold. The pointer is good only until sceneRequests_ changes.
Engine::SceneRequest* Engine::PendingLoad(const std::string& name, LoadSceneMode mode, bool async) {
  for (SceneRequest& r : sceneRequests_) {
    if (r.kind == SceneRequest::Kind::Load && r.name == name && r.mode == mode &&
        static_cast<bool>(r.op) == async)
      return &r;
  }
  return nullptr;
}

// Returns null for an unregistered name, so callers must test the result. A load asked for in
// frame 10 is due at the end of frame 11, or later if its files are not ready.
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name,
                                                       LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  if (!HasSceneBuilder(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded: it is not registered");
    return nullptr;
  }
  // The same load asked for again in its frame shares the first one's operation.
  if (SceneRequest* same = PendingLoad(name, mode, true);
      same && same->readyFrame == Time::frameCount_ + 1)
    return same->op;
  sceneRequests_.push_back({SceneRequest::Kind::Load, name, mode, op, Time::frameCount_ + 1});
  // Asked now so that files still to come are on their way while the frame ends.
  SceneFilesAreReady(name);
  return op;
}

// Returns null when refused. The count of loaded scenes is taken at the time of asking; the unload
// itself is due one frame later.
std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(const std::string& name) {
  if (!GetSceneByName(name)) {
    Log::Error("Scene '" + name + "' cannot be unloaded: it is not loaded");
    return nullptr;
  }
  if (scenes_.size() <= 1) {
    Log::Error("Scene '" + name + "' cannot be unloaded: it is the last loaded scene");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  sceneRequests_.push_back(
      {SceneRequest::Kind::Unload, name, LoadSceneMode::Additive, op, Time::frameCount_ + 1});
  return op;
}

void Engine::ProcessSceneRequests() {
  if (sceneRequests_.empty()) return;
  // A due load whose files are still to come holds back everything due with it.
  for (const SceneRequest& r : sceneRequests_) {
    if (r.readyFrame <= Time::frameCount_ && r.kind == SceneRequest::Kind::Load &&
        !SceneFilesAreReady(r.name)) {
      // The requests stay queued in their order and are tried again next frame, so a later unload
      // cannot overtake the load that holds it back.
      for (SceneRequest& waiting : sceneRequests_) {
        if (waiting.op) waiting.op->SetProgress(0.5f);
      }
      return;
    }
  }
  // Moved out so that builders and completion handlers can ask for further scenes while this list
  // is walked.
  auto requests = std::move(sceneRequests_);
  sceneRequests_.clear();
  std::vector<SceneRequest> later;
  for (auto& r : requests) {
    if (r.readyFrame > Time::frameCount_) {
      if (r.op) r.op->SetProgress(0.9f);
      later.push_back(std::move(r));
      continue;
    }
    if (r.kind == SceneRequest::Kind::Load) {
      LoadSceneNow(r.name, r.mode);
    } else if (Scene* s = GetSceneByName(r.name)) {
      UnloadScene(s);
    }
    // An unload completes even when its scene is already gone, so nobody is left waiting for it.
    if (r.op) r.op->Complete();
  }
  // Requests made while completing others keep their turn after the ones that wait.
  for (auto& r : sceneRequests_)
    later.push_back(std::move(r));
  sceneRequests_ = std::move(later);
}

// Tears the roots down from the last to the first. Anything their hooks marked is destroyed while
// the Scene still exists, since the erase frees it.
void Engine::UnloadScene(Scene* scene) {
  while (!scene->roots_.empty()) {
    auto root = std::move(scene->roots_.back());
    scene->roots_.pop_back();
    DestroyTree(std::move(root));
  }
  DestroyMarked();
  scene->loaded_ = false;
  std::erase_if(scenes_, [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
  // The pointer is only compared here. The oldest scene left becomes active, or none.
  if (activeScene_ == scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

// A single load first unloads the other scenes, which leaves no previous active scene; the
// persistent one is untouched.
void Engine::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) {
    while (!scenes_.empty())
      UnloadScene(scenes_.back().get());
  }
  scenes_.push_back(std::make_unique<Scene>(name));
  Scene* scene = scenes_.back().get();
  Scene* previous = activeScene_;
  // The new scene is active while its builder and the Awakes run. An additive load then hands the
  // role back, before listeners are told.
  activeScene_ = scene;
  ++scenesBeingBuilt_;
  // Holds back the Awakes until the builder has made the whole scene, so they can find objects
  // built after their own.
  BeginAwakeBatch();
  builders_[name](*scene);
  scene->loaded_ = true;
  EndAwakeBatch();
  if (mode == LoadSceneMode::Additive && previous) activeScene_ = previous;
  Log::Message("Scene loaded: " + name);
  SceneLoadedEvent.Invoke(*scene);
  // Lowered after the event, so a listener that asks for another scene has it queued instead of
  // loaded inside this call.
  --scenesBeingBuilt_;
}

// Gives the first match in load order. The persistent scene is not searched, though LoadedScenes
// lists it last.
Scene* Engine::GetSceneByName(const std::string& name) const {
  for (const auto& s : scenes_) {
    if (s->name() == name) return s.get();
  }
  return nullptr;
}

std::vector<Scene*> Engine::LoadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_)
    out.push_back(s.get());
  if (persistent_) out.push_back(persistent_.get());
  return out;
}

// Moves ownership of a root and its tree to the persistent scene, which scene loads do not unload.
// Calling it again for the same object changes nothing.
void Engine::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  if (object->parent_) {
    Log::Warning("DontDestroyOnLoad only works for root objects: " + object->name());
    return;
  }
  if (object->scene_ == persistent_.get()) return;
  if (object->GetSiblingIndex() < 0) {
    // Already taken out of its scene for the end-of-frame teardown (a hook of its own).
    Log::Error("DontDestroyOnLoad: " + object->name() + " is being destroyed");
    return;
  }
  auto self = object->DetachFromOwner();
  self->SetSceneRecursive(persistent_.get());
  persistent_->roots_.push_back(std::move(self));
}

void Engine::AddAssetReleaser(std::function<void()> release) {
  assetReleasers_.push_back(std::move(release));
}

// Each request gets its own operation and its own run of the releasers, even when several fall due
// together.
std::shared_ptr<AsyncOperation> Engine::UnloadUnusedAssets() {
  auto op = std::make_shared<AsyncOperation>();
  releases_.push_back({op, Time::frameCount_});
  return op;
}

}  // namespace quill
