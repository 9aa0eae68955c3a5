/*
 * Steps an engine frame by frame with Tick and checks when scene loads, unloads and asset releases
 * take effect. The fixture registers scenes whose builders hang a probe on a root object, and the
 * probes write their hooks to one journal, from which the tests read order and counts. What
 * decides the timing is where a request comes from: a plain load between frames acts at once,
 * while one made from a hook, or an asynchronous one, waits for a Tick to carry it out.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"
#include "support/probe_component.hpp"

namespace quill {
namespace {

constexpr float kStep = 1.0f / 60;
using Journal = std::vector<std::string>;

struct Scenes : ::testing::Test {
  Journal j;  // outlives the engine, whose shutdown still reports hooks
  Engine engine;
  void SetUp() override {
    for (const char* name : {"A", "B", "Pic"}) {
      // The builder runs at load time, after this loop has ended, so it copies the name pointer;
      // the literal behind it lasts for the whole program. The probe's entries start with that
      // name, as in "A.OnDestroy".
      engine.RegisterScene(name, [this, name](Scene& s) {
        s.CreateRoot(std::string(name) + "-root")->AddComponent<test::Probe>(&j, name);
      });
    }
  }
};

TEST_F(Scenes, SingleLoadReplacesAndAdditiveAddsBeside) {
  engine.LoadScene("A", LoadSceneMode::Single);
  engine.Tick(kStep);
  auto* trigger = engine.GetSceneByName("A")->GetRootObjects()[0]->GetComponent<test::Probe>();
  // Starts false, so the test also fails if the update hook is never called.
  bool seenDuringFrame = false;
  trigger->onUpdate = [&](test::Probe& p) {
    p.onUpdate = nullptr;
    engine.LoadScene("B", LoadSceneMode::Single);
    seenDuringFrame = engine.GetSceneByName("A") != nullptr;
  };
  engine.Tick(kStep);
  EXPECT_TRUE(seenDuringFrame) << "inside a frame the load waits for its end";
  EXPECT_EQ(engine.GetSceneByName("A"), nullptr);
  ASSERT_NE(engine.GetSceneByName("B"), nullptr);
  EXPECT_EQ(engine.activeScene()->name(), "B");
  // The journal entry shows that A's objects were really torn down, not just dropped from the
  // lookup by name.
  EXPECT_NE(std::find(j.begin(), j.end(), "A.OnDestroy"), j.end());

  engine.LoadScene("Pic", LoadSceneMode::Additive);
  engine.Tick(kStep);
  EXPECT_NE(engine.GetSceneByName("B"), nullptr);
  EXPECT_NE(engine.GetSceneByName("Pic"), nullptr);
  EXPECT_EQ(engine.activeScene()->name(), "B") << "an additive load keeps the active scene";
}

TEST_F(Scenes, AsyncLoadCompletesOnALaterFrame) {
  engine.LoadScene("A", LoadSceneMode::Single);
  engine.Tick(kStep);
  const int64_t requested = Time::frameCount();
  auto op = engine.LoadSceneAsync("Pic", LoadSceneMode::Additive);
  // No frame has the number -1, so a callback that never ran cannot pass. With a count of 1 at the
  // request, it must store 2.
  int64_t doneAt = -1;
  op->OnCompleted([&](AsyncOperation&) { doneAt = Time::frameCount(); });
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine.GetSceneByName("Pic"), nullptr);
  engine.Tick(kStep);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(doneAt, requested + 1);
  EXPECT_NE(engine.GetSceneByName("Pic"), nullptr);

  // Pic may go because A stays loaded beside it; the last loaded scene would be refused.
  auto unload = engine.UnloadSceneAsync("Pic");
  engine.Tick(kStep);
  engine.Tick(kStep);
  EXPECT_TRUE(unload->isDone());
  EXPECT_EQ(engine.GetSceneByName("Pic"), nullptr);
  EXPECT_NE(engine.GetSceneByName("A"), nullptr);
}

// A level whose files are still downloading: the game scene and the picture scene asked for
// together both wait for them, then arrive on the same frame, in the order they were asked for.
TEST_F(Scenes, ScenesDueWithOneWhoseFilesAreMissingWaitTogether) {
  std::vector<std::string> asked;
  bool picFilesHere = false;
  // Only Pic is held back. B is ready from the start, so its absence below shows that one scene's
  // missing files hold up the other load too.
  engine.SetSceneFilesReady([&](const std::string& name) {
    asked.push_back(name);
    return name != "Pic" || picFilesHere;
  });
  engine.LoadScene("A", LoadSceneMode::Single);
  engine.Tick(kStep);
  auto game = engine.LoadSceneAsync("B", LoadSceneMode::Single);
  auto pic = engine.LoadSceneAsync("Pic", LoadSceneMode::Additive);
  EXPECT_NE(std::find(asked.begin(), asked.end(), "Pic"), asked.end())
      << "the fetch starts when the load is asked for";
  // With its files there, an asynchronous load is done after one Tick, so five Ticks without a
  // result show real waiting.
  for (int i = 0; i < 5; ++i)
    engine.Tick(kStep);
  EXPECT_FALSE(game->isDone());
  EXPECT_FALSE(pic->isDone());
  ASSERT_NE(engine.GetSceneByName("A"), nullptr) << "the scene before them keeps running";
  EXPECT_EQ(engine.GetSceneByName("B"), nullptr);

  picFilesHere = true;
  // Drops what was written earlier, leaving the entries of the frame in which both scenes arrive.
  j.clear();
  engine.Tick(kStep);
  EXPECT_TRUE(game->isDone());
  EXPECT_TRUE(pic->isDone());
  EXPECT_EQ(engine.GetSceneByName("A"), nullptr);
  ASSERT_NE(engine.GetSceneByName("B"), nullptr);
  ASSERT_NE(engine.GetSceneByName("Pic"), nullptr);
  const auto b = std::find(j.begin(), j.end(), "B.Awake");
  const auto p = std::find(j.begin(), j.end(), "Pic.Awake");
  ASSERT_NE(b, j.end());
  ASSERT_NE(p, j.end());
  // The order matters for the result as well: B is a single load and would sweep Pic away if it
  // came second.
  EXPECT_LT(b, p);
}

TEST_F(Scenes, KeptObjectsSurviveLoadsAndUnknownScenesAreReported) {
  engine.LoadScene("A", LoadSceneMode::Single);
  SceneObject* keeper = SceneObject::Create("keeper");
  keeper->AddComponent<test::Probe>(&j, "keeper");
  // Has to come before the next single load, which replaces A and what belongs to it.
  engine.DontDestroyOnLoad(keeper);
  engine.LoadScene("B", LoadSceneMode::Single);
  // Compares pointers, since a new object of the same name would not count as having survived.
  EXPECT_EQ(SceneObject::Find("keeper"), keeper);
  EXPECT_EQ(std::find(j.begin(), j.end(), "keeper.OnDestroy"), j.end());

  LogCapture log;
  engine.LoadScene("Nowhere", LoadSceneMode::Single);
  EXPECT_TRUE(log.ContainsSubstring("Nowhere"));
  // An unknown name must be noticed before anything is replaced; otherwise this single load would
  // have taken B away.
  EXPECT_NE(engine.GetSceneByName("B"), nullptr);
}

TEST_F(Scenes, UnusedAssetReleaseRunsAndCompletesLater) {
  int released = 0;
  engine.AddAssetReleaser([&] { ++released; });
  auto op = Resources::UnloadUnusedAssets();
  EXPECT_FALSE(op->isDone());
  engine.Tick(kStep);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(released, 1);
}

TEST_F(Scenes, AssetReleaseAskedForFromACompletionRunsOnALaterFrame) {
  int released = 0;
  engine.AddAssetReleaser([&] { ++released; });
  // Declared outside the callback so that the operation requested there can still be examined
  // after the Tick.
  std::shared_ptr<AsyncOperation> again;
  auto first = Resources::UnloadUnusedAssets();
  auto second = Resources::UnloadUnusedAssets();
  first->OnCompleted([&](AsyncOperation&) { again = Resources::UnloadUnusedAssets(); });
  engine.Tick(kStep);
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(second->isDone());
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->isDone());
  // One run each for the first two requests, which are not merged as repeated scene loads are. The
  // third, made while the first completes, would make this 3 if it ran in the same frame.
  EXPECT_EQ(released, 2);
  engine.Tick(kStep);
  EXPECT_TRUE(again->isDone());
  EXPECT_EQ(released, 3);
}

// A component that sends the game elsewhere as soon as it wakes, as a game scene started on its
// own does when the start-up managers are missing.
TEST_F(Scenes, ALoadAskedForWhileASceneIsBuiltWaitsForTheEndOfTheNextFrame) {
  engine.RegisterScene("Redirect", [this](Scene& s) {
    auto* p = s.CreateRoot("redirect-root")->AddComponent<test::Probe>(&j, "Redirect");
    // Set after AddComponent has returned, so it can fire only because components of a scene under
    // construction wake later than that.
    p->onAwake = [this](test::Probe&) { engine.LoadScene("B", LoadSceneMode::Single); };
    s.CreateRoot("second-root")->AddComponent<test::Probe>(&j, "Second");
  });
  engine.LoadScene("Redirect", LoadSceneMode::Single);
  EXPECT_NE(engine.GetSceneByName("Redirect"), nullptr);
  EXPECT_EQ(engine.GetSceneByName("B"), nullptr);
  // Both roots are enabled, so the request made in the first one's Awake does not cut the building
  // of the scene short.
  EXPECT_EQ(test::Filter(j, "OnEnable"), (Journal{"Redirect.OnEnable", "Second.OnEnable"}));
  engine.Tick(kStep);
  EXPECT_EQ(engine.GetSceneByName("Redirect"), nullptr);
  ASSERT_NE(engine.GetSceneByName("B"), nullptr);
  // Teardown runs opposite to creation: the second root goes first.
  EXPECT_EQ(test::Filter(j, "OnDestroy"), (Journal{"Second.OnDestroy", "Redirect.OnDestroy"}));
}

// Every part of a scene that finds itself alone asks for the same scene, while the scene is
// built and again in its first frame: the scene asked for is built once, and so is an
// asynchronous load asked for twice in one frame, whose callers share one operation.
TEST_F(Scenes, ALoadAskedForAgainBeforeItHappensIsDoneOnce) {
  engine.RegisterScene("Alone", [this](Scene& s) {
    for (const char* name : {"first", "second"}) {
      auto* p = s.CreateRoot(name)->AddComponent<test::Probe>(&j, name);
      p->onAwake = [this](test::Probe&) { engine.LoadScene("B", LoadSceneMode::Single); };
    }
    auto* late = s.CreateRoot("late")->AddComponent<test::Probe>(&j, "late");
    late->onUpdate = [this](test::Probe& p) {
      p.onUpdate = nullptr;
      engine.LoadScene("B", LoadSceneMode::Single);
    };
  });
  engine.LoadScene("Alone", LoadSceneMode::Single);
  engine.Tick(kStep);
  engine.Tick(kStep);
  // Three requests come in before B exists: two from Awake, one from the first update. The second
  // Tick gives a leftover request the chance to show up as another Awake.
  EXPECT_EQ(std::count(j.begin(), j.end(), "B.Awake"), 1);
  ASSERT_NE(engine.GetSceneByName("B"), nullptr);

  auto first = engine.LoadSceneAsync("Pic", LoadSceneMode::Additive);
  auto second = engine.LoadSceneAsync("Pic", LoadSceneMode::Additive);
  // Compares the shared pointers: both callers hold the very same operation, not two that finish
  // together.
  EXPECT_EQ(first, second);
  engine.Tick(kStep);
  engine.Tick(kStep);
  EXPECT_TRUE(first->isDone());
  EXPECT_EQ(std::count(j.begin(), j.end(), "Pic.Awake"), 1);
  // Asked for again once it is there, it loads again.
  engine.LoadSceneAsync("Pic", LoadSceneMode::Additive);
  engine.Tick(kStep);
  // The count covers the whole journal: one Awake from the merged pair and one from the later
  // request, which had nothing pending to merge with.
  EXPECT_EQ(std::count(j.begin(), j.end(), "Pic.Awake"), 2);
}

TEST_F(Scenes, TheLastLoadedSceneCannotBeUnloaded) {
  engine.LoadScene("A", LoadSceneMode::Single);
  LogCapture log;
  // A refusal is a null pointer rather than an operation that fails, so callers have to check the
  // result before using it.
  EXPECT_EQ(engine.UnloadSceneAsync("A"), nullptr);
  EXPECT_TRUE(log.ContainsSubstring("it is the last loaded scene"));
  // A frame passes to show that the refused unload was not merely put off.
  engine.Tick(kStep);
  EXPECT_NE(engine.GetSceneByName("A"), nullptr);
  EXPECT_NE(SceneObject::Create("still has a home"), nullptr);
}

}  // namespace
}  // namespace quill
