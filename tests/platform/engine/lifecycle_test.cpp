/*
 * Pins down when the engine calls component hooks as objects are created, switched, moved and
 * destroyed, then checks transforms and prefabs. Most tests attach Probe components that append
 * "name.Hook" entries to a Journal, drive the engine one Tick at a time and compare the whole
 * journal, so a missing, extra or misplaced call fails. Probe callbacks and small helper
 * components change the scene from inside a hook, which covers re-entrant changes. The Journal is
 * declared before the Engine, since locals are destroyed in reverse order and shutdown may still
 * write to it.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/prefab.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "support/probe_component.hpp"

namespace quill {
namespace {

using test::Filter;
using test::Probe;
using Journal = std::vector<std::string>;
constexpr float kStep = 1.0f / 60;

TEST(Lifecycle, HooksRunInOrderFromCreationToDestruction) {
  Journal j;  // outlives the engine, whose shutdown still reports hooks
  Engine engine;
  SceneObject* o = SceneObject::Create("a");
  o->AddComponent<Probe>(&j, "a");
  // Awake and OnEnable have run by the time AddComponent returns. Start waits for the first Tick,
  // just ahead of the first Update.
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
  engine.Tick(kStep);
  engine.Tick(kStep);
  SceneObject::Destroy(o);
  EXPECT_EQ(j.back(), "a.LateUpdate") << "Destroy takes effect at the end of the frame";
  engine.Tick(kStep);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                        "a.LateUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, InactiveObjectsGetNoHooksUntilActivated) {
  Journal j;  // outlives the engine, whose shutdown still reports hooks
  Engine engine;
  SceneObject* parent = SceneObject::Create("p");
  parent->SetActive(false);
  // The child's own switch stays on, but it counts as active in the hierarchy only while its
  // parent is active too. That is why activeSelf and activeInHierarchy differ below, and why
  // switching the parent wakes the child.
  SceneObject* child = SceneObject::Create("c", parent);
  child->AddComponent<Probe>(&j, "c");
  engine.Tick(kStep);
  EXPECT_TRUE(j.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());

  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
  engine.Tick(kStep);
  // Off and on again between two ticks: both switches are reported, although no frame ran in
  // between.
  parent->SetActive(false);
  parent->SetActive(true);
  engine.Tick(kStep);
  EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate",
                        "c.OnDisable", "c.OnEnable", "c.Update", "c.LateUpdate"}))
      << "Awake and Start run once; OnEnable/OnDisable on every switch";
}

TEST(Lifecycle, DestroyingANeverActivatedObjectSkipsOnDestroy) {
  Journal j;  // outlives the engine, whose shutdown still reports hooks
  Engine engine;
  SceneObject* o = SceneObject::Create("a");
  o->SetActive(false);
  o->AddComponent<Probe>(&j, "a");
  // OnDestroy is paired with Awake: a component that never woke has nothing to undo and is removed
  // silently.
  SceneObject::Destroy(o);
  engine.Tick(kStep);
  EXPECT_TRUE(j.empty());
}

TEST(Lifecycle, ObjectsCreatedDuringUpdateStartOnTheNextFrame) {
  Journal j;  // outlives the engine, whose shutdown still reports hooks
  Engine engine;
  SceneObject* spawner = SceneObject::Create("s");
  auto* probe = spawner->AddComponent<Probe>(&j, "s");
  // Limits the callback to one spawn. Without it the second frame would create another "n" and add
  // its Awake and OnEnable to the journal.
  bool spawned = false;
  probe->onUpdate = [&](Probe&) {
    if (spawned) return;
    spawned = true;
    SceneObject::Create("n")->AddComponent<Probe>(&j, "n");
  };
  engine.Tick(kStep);
  EXPECT_EQ(j, (Journal{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "n.Awake", "n.OnEnable",
                        "s.LateUpdate"}))
      << "the newcomer wakes at once but gets no Update or LateUpdate in its first frame";
  j.clear();
  engine.Tick(kStep);
  // n.Start comes before s.Update although s is older: pending Starts run before the frame's first
  // Update, not just before the component's own.
  EXPECT_EQ(j, (Journal{"n.Start", "s.Update", "n.Update", "s.LateUpdate", "n.LateUpdate"}));
}

TEST(Lifecycle, DestroyAndDeactivateDuringUpdate) {
  Journal j;  // outlives the engine, whose shutdown still reports hooks
  Engine engine;
  SceneObject* a = SceneObject::Create("a");
  SceneObject* b = SceneObject::Create("b");
  SceneObject* c = SceneObject::Create("c");
  auto* pa = a->AddComponent<Probe>(&j, "a");
  b->AddComponent<Probe>(&j, "b");
  c->AddComponent<Probe>(&j, "c");
  engine.Tick(kStep);
  j.clear();
  pa->onUpdate = [&](Probe&) {
    SceneObject::Destroy(b);  // still updates this frame, gone at its end
    c->SetActive(false);      // stops at once
    pa->onUpdate = nullptr;
  };
  engine.Tick(kStep);
  // c.OnDisable lands between a.Update and b.Update because c is switched off from inside a's
  // callback, before its own turn comes. b keeps both updates of the frame, and its teardown
  // follows the last LateUpdate.
  EXPECT_EQ(j, (Journal{"a.Update", "c.OnDisable", "b.Update", "a.LateUpdate", "b.LateUpdate",
                        "b.OnDisable", "b.OnDestroy"}));
  EXPECT_EQ(SceneObject::Find("b"), nullptr);
  EXPECT_EQ(SceneObject::Find("c"), nullptr) << "Find skips inactive objects";
}

TEST(Lifecycle, DestroyTakesChildrenAndInvalidatesRefs) {
  Journal j;  // outlives the engine, whose shutdown still reports hooks
  Engine engine;
  SceneObject* root = SceneObject::Create("root");
  SceneObject* kid = SceneObject::Create("kid", root);
  auto* probe = kid->AddComponent<Probe>(&j, "kid");
  Ref<Probe> ref(probe);
  Ref<SceneObject> kidRef(kid);
  // The kid is marked twice, once directly and once through its root, yet its OnDestroy must be
  // reported once.
  SceneObject::Destroy(kid);
  SceneObject::Destroy(root);
  EXPECT_FALSE(ref) << "a Ref answers null as soon as its target is marked";
  engine.Tick(kStep);
  EXPECT_FALSE(kidRef);
  EXPECT_EQ(Filter(j, "OnDestroy").size(), 1u);
  EXPECT_EQ(engine.activeScene()->rootCount(), 0u);
}

TEST(Lifecycle, AwakeBatchWakesATreeOnlyOnceItIsBuilt) {
  Journal j;  // outlives the engine, whose shutdown still reports hooks
  Engine engine;
  // Holds back Awake and OnEnable for what is built until EndAwakeBatch. They then run in the
  // order the components were added, each Awake followed by the same component's OnEnable before
  // the next one wakes.
  engine.BeginAwakeBatch();
  SceneObject* o = SceneObject::Create("o");
  auto* first = o->AddComponent<Probe>(&j, "first");
  bool sawSecond = false;
  first->onAwake = [&](Probe& p) { sawSecond = p.GetComponent<test::Probe>() != nullptr; };
  o->AddComponent<Probe>(&j, "second");
  EXPECT_TRUE(j.empty());
  engine.EndAwakeBatch();
  EXPECT_EQ(j, (Journal{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}));
  EXPECT_TRUE(sawSecond);
}

TEST(Lifecycle, PauseAndQuitReachActiveComponentsOnly) {
  Journal j;  // outlives the engine, whose shutdown still reports hooks
  Engine engine;
  SceneObject::Create("on")->AddComponent<Probe>(&j, "on");
  SceneObject* off = SceneObject::Create("off");
  off->AddComponent<Probe>(&j, "off");
  off->SetActive(false);
  engine.Tick(kStep);
  j.clear();
  engine.QueueInput({InputEvent::Kind::Pause});
  engine.Tick(kStep);
  // Resume and quit are handed over before the same Tick, and both must be delivered in it: a quit
  // may not swallow the input still queued.
  engine.QueueInput({InputEvent::Kind::Resume});
  engine.RequestQuit();
  engine.Tick(kStep);
  EXPECT_EQ(Filter(j, "Pause(true)"), (Journal{"on.Pause(true)"}));
  EXPECT_EQ(Filter(j, "Pause(false)"), (Journal{"on.Pause(false)"}));
  EXPECT_EQ(Filter(j, "Quit"), (Journal{"on.Quit"}));
  EXPECT_TRUE(engine.HasQuit());
}

TEST(Lifecycle, DisablingAComponentStopsItsUpdatesOnly) {
  Journal j;  // outlives the engine, whose shutdown still reports hooks
  Engine engine;
  SceneObject* o = SceneObject::Create("o");
  auto* a = o->AddComponent<Probe>(&j, "a");
  o->AddComponent<Probe>(&j, "b");
  engine.Tick(kStep);
  j.clear();
  // Switches off one component, not its object, so b on the same object keeps updating and gets no
  // OnDisable.
  a->SetEnabled(false);
  engine.Tick(kStep);
  EXPECT_EQ(j, (Journal{"a.OnDisable", "b.Update", "b.LateUpdate"}));
}

// Destroys a sibling component when it goes itself.
class Reaper : public Component {
 public:
  Component* victim = nullptr;

 protected:
  // Runs while the whole object is being torn down, so the victim is asked to go a second time by
  // its sibling.
  void OnDestroy() override { SceneObject::Destroy(victim); }
};

TEST(Lifecycle, OnDestroyDestroyingASiblingOfADyingObject) {
  Journal j;  // outlives the engine, whose shutdown still reports hooks
  Engine engine;
  SceneObject* o = SceneObject::Create("o");
  auto* reaper = o->AddComponent<Reaper>();
  reaper->victim = o->AddComponent<Probe>(&j, "victim");
  SceneObject::Destroy(o);
  engine.Tick(kStep);
  // A second frame gives a removal left over from the first teardown the chance to run. The victim
  // must still report one OnDestroy and no component may remain.
  engine.Tick(kStep);
  EXPECT_EQ(Filter(j, "OnDestroy"), (Journal{"victim.OnDestroy"}));
  EXPECT_EQ(engine.ComponentCount(), 0u);
}

// Switches its object back on from OnDisable, a given number of times.
class Bouncer : public Component {
 public:
  Bouncer(Journal* journal, int bounces) : journal_(journal), bounces_(bounces) {}

 protected:
  void OnEnable() override { journal_->push_back("bouncer.OnEnable"); }
  void OnDisable() override {
    journal_->push_back("bouncer.OnDisable");
    // The count drops on each call, also on the one that does not switch back. With 1 bounce the
    // first OnDisable reactivates the object and the second leaves it off.
    if (bounces_-- > 0) gameObject().SetActive(true);
  }

 private:
  Journal* journal_;
  int bounces_;
};

TEST(Lifecycle, SwitchingBackOnFromOnDisableLeavesTheOthersEnabled) {
  Journal j;  // outlives the engine, whose shutdown still reports hooks
  Engine engine;
  SceneObject* o = SceneObject::Create("o");
  o->AddComponent<Bouncer>(&j, 1);
  o->AddComponent<Probe>(&j, "p");
  engine.Tick(kStep);
  j.clear();
  // The call re-enters itself: OnDisable of the first component calls SetActive(true) before p has
  // been reached. The outer call must notice that the object is on again and stop, or p would be
  // disabled on an active object.
  o->SetActive(false);
  EXPECT_TRUE(o->activeInHierarchy());
  EXPECT_EQ(j, (Journal{"bouncer.OnDisable", "bouncer.OnEnable"}))
      << "the object never stayed off, so p is not told it went";
  j.clear();
  // The bounce is used up, so this time the object stays off and p hears of it.
  o->SetActive(false);
  EXPECT_FALSE(o->activeInHierarchy());
  EXPECT_EQ(j, (Journal{"bouncer.OnDisable", "p.OnDisable"}));
}

// Goes back to a pool when it is switched off, as pooled effects do.
class Pooled : public Component {
 public:
  // Must be set before the object is first switched off or destroyed, as calling an empty
  // std::function throws.
  std::function<void(SceneObject&)> onDisable;

 protected:
  void OnDisable() override { onDisable(gameObject()); }
};

TEST(Lifecycle, MovingAnObjectFromItsOwnTeardownIsRefusedAndHarmsNoSibling) {
  // Two ways to take an object out of its scene's root list. Both are tried from OnDisable while
  // the object is being destroyed, when that list may be in use by the teardown.
  const std::pair<const char*, std::function<void(SceneObject&, SceneObject*)>> moves[] = {
      {"SetParent", [](SceneObject& o, SceneObject* pool) { o.SetParent(pool); }},
      {"DontDestroyOnLoad",
       [](SceneObject& o, SceneObject*) { SceneManager::DontDestroyOnLoad(&o); }},
  };
  for (const auto& [what, move] : moves) {
    Journal j;  // outlives the engine, whose shutdown still reports hooks
    LogCapture log;
    Engine engine;
    SceneObject* pool = SceneObject::Create("pool");
    SceneObject* o = SceneObject::Create("o");
    Ref<SceneObject> sibling(SceneObject::Create("sibling"));
    // The move is copied into the lambda under a new name because structured bindings cannot be
    // captured directly before C++20.
    o->AddComponent<Pooled>()->onDisable = [&, m = move](SceneObject& self) { m(self, pool); };
    o->AddComponent<Probe>(&j, "o");
    SceneObject::Destroy(o);
    engine.Tick(kStep);
    EXPECT_TRUE(sibling) << what;
    // The two roots left are pool and sibling. Had the move gone through, o would show up under
    // pool or in the persistent scene, which the next two checks rule out.
    EXPECT_EQ(engine.activeScene()->rootCount(), 2u) << what;
    EXPECT_EQ(pool->childCount(), 0u) << what;
    EXPECT_EQ(engine.persistentScene().rootCount(), 0u) << what;
    EXPECT_EQ(Filter(j, "OnDestroy"), (Journal{"o.OnDestroy"})) << what;
    EXPECT_TRUE(log.ContainsSubstring("is being destroyed")) << what;
  }
}

TEST(Transform, WorldAndLocalFollowTheParentChain) {
  Engine engine;
  SceneObject* parent = SceneObject::Create("p");
  parent->SetLocalPosition({100, 50, 0});
  parent->SetLocalScale({2, 2, 1});
  parent->SetLocalRotation(90);
  SceneObject* child = SceneObject::Create("c", parent);
  child->SetLocalPosition({10, 0, 0});
  // Scale applies first, then rotation, then translation: (10, 0) doubles to (20, 0), turns by 90
  // degrees to (0, 20) and moves by (100, 50) to (100, 70).
  const Vector3 w = child->position();
  EXPECT_NEAR(w.x, 100, 1e-4);
  EXPECT_NEAR(w.y, 70, 1e-4);
  // Setting a world position works back through the parent: (0, 0) minus (100, 50) is (-100, -50),
  // turned back by 90 degrees (-50, 100), halved (-25, 50). TransformPoint must lead from there to
  // the origin again.
  child->SetPosition({0, 0, 0});
  const Vector3 back = parent->TransformPoint(child->localPosition());
  EXPECT_NEAR(back.x, 0, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);

  SceneObject* other = SceneObject::Create("o");
  // With true the child keeps its place in the world, so the 90 degrees it had from the old parent
  // must move into its own rotation.
  child->SetParent(other, true);
  EXPECT_NEAR(child->position().x, 0, 1e-4);
  EXPECT_NEAR(child->position().y, 0, 1e-4);
  EXPECT_NEAR(child->rotation(), 90, 1e-4);
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

TEST(Prefab, InstantiatesUnderAParentAtAWorldPositionAndWakesWhenBuilt) {
  Journal j;
  Engine engine;
  SceneObject* parent = SceneObject::Create("parent");
  parent->SetLocalPosition({100, 100, 0});
  parent->SetLocalScale({2, 2, 1});
  bool childSeenInAwake = false;
  // The builder runs once per Instantiate on a fresh root. It adds the probe before the ring, so
  // the probe's Awake can find the ring only if waking waits until the builder has returned.
  const Prefab mark("Mark", [&](SceneObject& root) {
    auto* probe = root.AddComponent<test::Probe>(&j, "mark");
    probe->onAwake = [&](test::Probe& p) {
      childSeenInAwake = p.gameObject().FindChild("ring") != nullptr;
    };
    SceneObject::Create("ring", &root)->SetLocalPosition({1, 0, 0});
  });
  // The position is in world units: under this parent it becomes local ((110 - 100) / 2, (90 -
  // 100) / 2) = (5, -5). The ring, 1 local unit to the right, ends up 2 world units away at x 112.
  SceneObject* a = Instantiate(mark, parent, {110, 90, 0});
  SceneObject* b = Instantiate(mark, parent, {0, 0, 0});
  EXPECT_EQ(a->parent(), parent);
  EXPECT_EQ(a->name(), "Mark(Clone)");
  EXPECT_NEAR(a->position().x, 110, 1e-4);
  EXPECT_NEAR(a->position().y, 90, 1e-4);
  EXPECT_NEAR(a->FindChild("ring")->position().x, 112, 1e-4) << "the parent's scale applies";
  EXPECT_NE(a, b);
  EXPECT_TRUE(childSeenInAwake);
  EXPECT_EQ(test::Filter(j, "Awake").size(), 2u);
}

TEST(Prefab, MadeInAnAwakeOfABatchWakesAloneBeforeThatAwakeReturns) {
  Journal j;  // outlives the engine, whose shutdown still reports hooks
  Engine engine;
  const Prefab part("Part", [&](SceneObject& root) { root.AddComponent<test::Probe>(&j, "part"); });
  engine.BeginAwakeBatch();
  auto* maker = SceneObject::Create("maker")->AddComponent<test::Probe>(&j, "maker");
  maker->onAwake = [&](test::Probe&) {
    // Instantiated while the outer batch is being woken. The part must be awake when this call
    // returns, so that its maker can use it, while "other" from the outer batch keeps waiting for
    // its turn.
    Instantiate(part, nullptr, {0, 0, 0});
    j.push_back("maker.Awake returns");
  };
  SceneObject::Create("other")->AddComponent<test::Probe>(&j, "other");
  engine.EndAwakeBatch();
  EXPECT_EQ(j, (Journal{"maker.Awake", "part.Awake", "part.OnEnable", "maker.Awake returns",
                        "maker.OnEnable", "other.Awake", "other.OnEnable"}));
}

}  // namespace
}  // namespace quill
