#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/async_operation.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/input.hpp"

namespace quill {

class Component;
class Scene;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

// Where in a frame an engine system (tweens, animation, rendering, capture) runs.
enum class FramePhase {
  AfterInput,   // after input state is set, before Start/Update (pointer event delivery)
  AfterUpdate,  // after Update, sequences and delayed calls (tweens, animations, particles)
  Render,       // after LateUpdate
  EndOfFrame,   // after end-of-frame sequences (screen capture, dumps)
};

// The frame loop and the owner of every scene, object and component. One engine exists at a
// time; the static facades (SceneManager, Time, Input, SceneObject::Create) reach it through
// Current(). Tests create one and drive it with Tick.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current() { return current_; }

  // Runs one frame of dt seconds with the input events gathered since the previous frame.
  void Tick(float dt);
  bool InFrame() const { return inFrame_; }

  void QueueInput(InputEvent event) { pendingInput_.push_back(event); }

  // Asks the loop to stop: OnApplicationQuit runs at the end of this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  bool HasQuit() const { return quitDone_; }
  // Runs OnApplicationQuit on every active component (once) and destroys all scenes.
  void Shutdown();

  using SystemId = uint64_t;
  SystemId AddSystem(FramePhase phase, std::function<void()> system);
  void RemoveSystem(SystemId id);

  // Scenes.
  using SceneBuilder = std::function<void(Scene&)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasSceneBuilder(const std::string& name) const { return builders_.count(name) > 0; }
  std::vector<std::string> RegisteredScenes() const;
  // A load asked for again before it has happened is done once.
  void LoadScene(const std::string& name, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
  // The last loaded scene cannot be unloaded (new objects would have nowhere to go); that is
  // refused with an error and answers nullptr.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  Scene* GetSceneByName(const std::string& name) const;
  Scene* activeScene() const { return activeScene_; }
  // Answers whether the files a scene is built from are all in place and, when they are not,
  // has them fetched (a browser downloads each level's pictures only when it is played). A
  // load of a scene that is not ready waits, and so does every scene request due with it, so
  // that the scenes of one level change still arrive together and in order. Unset: always
  // ready.
  using SceneFilesReady = std::function<bool(const std::string& scene)>;
  void SetSceneFilesReady(SceneFilesReady ready) { sceneFilesReady_ = std::move(ready); }
  void SetActiveScene(Scene* scene) { activeScene_ = scene; }
  std::vector<Scene*> LoadedScenes() const;
  Scene& persistentScene() { return *persistent_; }
  void DontDestroyOnLoad(SceneObject* object);

  // Assets: caches register a release function; UnloadUnusedAssets runs them all at the end of
  // the next frame and completes the operation there.
  void AddAssetReleaser(std::function<void()> release);
  std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

  // Awake and OnEnable of components added while a batch is open wait until it closes, so a
  // builder can assemble a whole tree before any of it wakes.
  void BeginAwakeBatch() { ++awakeBatch_; }
  void EndAwakeBatch();

  size_t ComponentCount() const { return components_.size(); }

  // Raised after a scene has been built, on the frame it is loaded.
  Event<Scene&> SceneLoadedEvent;
  // Raised after OnApplicationPause has reached every component.
  Event<bool> ApplicationPausedEvent;

 private:
  friend class Component;
  friend class SceneObject;

  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  // Components with sequences or delayed calls join these lists when they get their first
  // one, so the passes that run them never walk the components that have none.
  void WatchSequences(Component* c);
  void WatchDelayedCalls(Component* c);
  void RequestAwake(Component* c);
  static bool Runs(const Component* c);
  void RunStartAndUpdate();
  void RunSequences(bool endOfFrame);
  void RunDelayedCalls();
  void RunLateUpdate();
  void RunSystems(FramePhase phase);
  void DispatchPause(bool paused);
  void DestroyMarked();
  void DestroyTree(std::unique_ptr<SceneObject> root);
  void ProcessSceneRequests();
  void LoadSceneNow(const std::string& name, LoadSceneMode mode);
  void UnloadScene(Scene* scene);
  void CompactComponents();

  static inline Engine* current_ = nullptr;

  std::vector<Component*> components_;  // creation order; null where removed this frame
  bool componentsHaveHoles_ = false;
  // Components not started yet, in creation order; null where started or removed.
  std::vector<Component*> unstarted_;
  // Owners of sequences and of delayed calls, in creation order (null where removed), and
  // the owners that joined since the last pass began.
  struct Watched {
    std::vector<Component*> owners;
    std::vector<Component*> joining;
  };
  Watched sequenceOwners_;
  Watched delayOwners_;
  static void Join(Watched& list);
  static void Forget(Watched& list, Component* c);
  std::vector<Component*> awakeQueue_;
  int awakeBatch_ = 0;

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* activeScene_ = nullptr;
  std::map<std::string, SceneBuilder> builders_;

  struct SceneRequest {
    enum class Kind { Load, Unload } kind;
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
    int64_t readyFrame;
  };
  std::vector<SceneRequest> sceneRequests_;
  SceneFilesReady sceneFilesReady_;
  bool SceneFilesAreReady(const std::string& name) const {
    return !sceneFilesReady_ || sceneFilesReady_(name);
  }
  // A load of this scene in this mode (synchronous or not) that has not happened yet.
  SceneRequest* PendingLoad(const std::string& name, LoadSceneMode mode, bool async);

  std::vector<std::function<void()>> assetReleasers_;
  struct PendingRelease {
    std::shared_ptr<AsyncOperation> op;
    int64_t frame;
  };
  std::vector<PendingRelease> releases_;

  struct System {
    SystemId id;
    FramePhase phase;
    std::function<void()> run;
  };
  std::vector<System> systems_;
  SystemId nextSystemId_ = 0;

  std::vector<InputEvent> pendingInput_;
  std::vector<std::pair<SceneObject*, std::weak_ptr<void>>> marked_;
  // With their lifetimes: a component marked while its object is torn down goes with it.
  std::vector<std::pair<Component*, std::weak_ptr<void>>> markedComponents_;
  bool inFrame_ = false;
  int scenesBeingBuilt_ = 0;  // LoadSceneNow calls under way (builder, wake-up, SceneLoadedEvent)
  bool quitRequested_ = false;
  bool quitDone_ = false;
};

// Static facade over the current engine's scenes.
class SceneManager {
 public:
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
    Engine::Current()->LoadScene(name, mode);
  }
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(
      const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
    return Engine::Current()->LoadSceneAsync(name, mode);
  }
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name) {
    return Engine::Current()->UnloadSceneAsync(name);
  }
  static Scene* GetActiveScene() { return Engine::Current()->activeScene(); }
  static Scene* GetSceneByName(const std::string& name) {
    return Engine::Current()->GetSceneByName(name);
  }
  static void DontDestroyOnLoad(SceneObject* object) {
    Engine::Current()->DontDestroyOnLoad(object);
  }
};

class Resources {
 public:
  static std::shared_ptr<AsyncOperation> UnloadUnusedAssets() {
    return Engine::Current()->UnloadUnusedAssets();
  }
};

}  // namespace quill
