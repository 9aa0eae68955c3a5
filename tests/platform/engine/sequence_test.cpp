/*
 * Checks on which frame a suspended coroutine goes on, and when sequences and delayed calls are
 * dropped. The small coroutines write named steps with the current frame number into Marks; the
 * tests tick the engine by a fixed 1/60 s and compare those numbers. Starting a sequence runs it
 * at once up to its first wait, so a start before the first Tick is marked as frame 0. Marks and
 * flags are passed by reference or pointer and must outlive the sequences that use them.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"

namespace quill {
namespace {

constexpr float kStep = 1.0f / 60;

class Host : public Component {};

// Records the frame on which each step of a sequence ran.
struct Marks {
  std::vector<std::pair<std::string, int64_t>> at;
  void Hit(const std::string& what) { at.emplace_back(what, Time::frameCount()); }
  // Gives the first hit if a step was marked twice. A step that has not run gives -1, because 0 is
  // a valid frame number.
  int64_t FrameOf(const std::string& what) const {
    for (const auto& [w, f] : at) {
      if (w == what) return f;
    }
    return -1;
  }
};

Sequence WaitSeconds(Marks& m, float s) {
  m.Hit("begin");
  co_await Seconds(s);
  m.Hit("end");
}

Sequence WaitNextFrame(Marks& m) {
  m.Hit("begin");
  co_await NextFrame();
  m.Hit("end");
}

// The flag is copied at the moment of resuming. The test looks only after the Tick is over, when
// LateUpdate would have set the flag whichever of the two came first.
Sequence WaitEndOfFrame(Marks& m, bool* lateUpdateSeen, bool* seenAtEnd) {
  m.Hit("begin");
  co_await EndOfFrame();
  *seenAtEnd = *lateUpdateSeen;
  m.Hit("end");
}

Sequence WaitUntil(Marks& m, const bool* flag) {
  m.Hit("begin");
  // The pointer is captured, so a check reads the caller's current value; a captured bool would
  // keep the value from the start.
  co_await Until([flag] { return *flag; });
  m.Hit("end");
}

Sequence Child(Marks& m) {
  m.Hit("child");
  co_await NextFrame();
  m.Hit("child-end");
}

Sequence Parent(Marks& m) {
  // Waiting on a sequence runs it as a child; the parent goes on in the same frame the child ends.
  co_await Child(m);
  m.Hit("parent-after-child");
  co_await Seconds(0.1f);
  m.Hit("end");
}

class LateProbe : public Component {
 public:
  bool seen = false;

 protected:
  void LateUpdate() override { seen = true; }
};

struct Fixture : ::testing::Test {
  Engine engine;
  SceneObject* obj = SceneObject::Create("host");
  Host* host = obj->AddComponent<Host>();
  Marks marks;
};

TEST_F(Fixture, EachKindOfWaitResumesOnItsFrame) {
  engine.Tick(kStep);  // frame 1
  host->StartSequence(WaitSeconds(marks, 0.5f));
  // Started at game time 1/60: the first frame whose time reaches 1/60 + 0.5 is frame 31.
  for (int i = 0; i < 40; ++i)
    engine.Tick(kStep);
  EXPECT_EQ(marks.FrameOf("begin"), 1);
  EXPECT_EQ(marks.FrameOf("end"), 31);

  Marks next;
  host->StartSequence(WaitNextFrame(next));
  engine.Tick(kStep);
  EXPECT_EQ(next.FrameOf("end"), next.FrameOf("begin") + 1);

  Marks eof;
  auto* late = obj->AddComponent<LateProbe>();
  bool seenAtEnd = false;
  engine.Tick(kStep);  // LateProbe starts
  // LateUpdate already ran in the Tick above and set this. Once cleared, a true value must come
  // from the next frame.
  late->seen = false;
  host->StartSequence(WaitEndOfFrame(eof, &late->seen, &seenAtEnd));
  engine.Tick(kStep);
  EXPECT_EQ(eof.FrameOf("end"), eof.FrameOf("begin") + 1);
  EXPECT_TRUE(seenAtEnd) << "end of frame comes after LateUpdate";
}

TEST_F(Fixture, EndOfFrameStartedInsideAFrameResumesInThatFrame) {
  Marks m;
  bool late = true, seen = false;
  struct Starter : Component {
    std::function<void()> go;
    void Update() override {
      if (go) go();
      go = nullptr;
    }
  };
  auto* s = obj->AddComponent<Starter>();
  s->go = [&] { host->StartSequence(WaitEndOfFrame(m, &late, &seen)); };
  engine.Tick(kStep);  // Starter's Start; Update runs too
  EXPECT_EQ(m.FrameOf("begin"), 1);
  EXPECT_EQ(m.FrameOf("end"), 1);
}

TEST_F(Fixture, UntilResumesOnTheFrameItsConditionHolds) {
  bool flag = false;
  host->StartSequence(WaitUntil(marks, &flag));
  for (int i = 0; i < 5; ++i)
    engine.Tick(kStep);
  EXPECT_EQ(marks.FrameOf("end"), -1);
  flag = true;
  engine.Tick(kStep);
  EXPECT_EQ(marks.FrameOf("end"), 6);
}

TEST_F(Fixture, AnUntilConditionThatStartsASequenceLeavesTheOthersOnTime) {
  // A sequence that ends on frame 1 comes first, so tidying up during the condition would shift
  // the ones after it.
  host->StartSequence(WaitNextFrame(marks));
  bool started = false;
  Marks late, extra;
  host->StartSequence(WaitUntil(late, &started));
  // Returns false every time, so its own sequence keeps waiting, while started makes it launch
  // extra just once. It first runs on frame 1, so extra's one-frame wait ends on frame 2.
  auto kick = [&] {
    if (!started) host->StartSequence(WaitNextFrame(extra));
    started = true;
    return false;
  };
  // The condition is a parameter, so the coroutine keeps its own copy; a capture would live in the
  // lambda object instead.
  auto waitOn = [](std::function<bool()> condition) -> Sequence { co_await Until(condition); };
  host->StartSequence(waitOn(kick));
  Marks after;
  host->StartSequence(WaitNextFrame(after));
  engine.Tick(kStep);
  EXPECT_EQ(marks.FrameOf("end"), 1);
  EXPECT_EQ(after.FrameOf("end"), 1) << "a sequence after the condition still resumes";
  engine.Tick(kStep);
  EXPECT_EQ(late.FrameOf("end"), 2) << "its flag was set after its own check on frame 1";
  EXPECT_EQ(extra.FrameOf("end"), 2);
}

TEST_F(Fixture, ChildSequencesRunToTheEndBeforeTheParentGoesOn) {
  host->StartSequence(Parent(marks));
  EXPECT_EQ(marks.FrameOf("child"), 0) << "starting runs up to the first wait at once";
  for (int i = 0; i < 10; ++i)
    engine.Tick(kStep);
  EXPECT_EQ(marks.FrameOf("child-end"), 1);
  EXPECT_EQ(marks.FrameOf("parent-after-child"), 1);
  EXPECT_EQ(marks.FrameOf("end"), 7);  // 1/60 + 0.1 s is reached on frame 7
  EXPECT_EQ(host->RunningSequenceCount(), 0u);
}

TEST_F(Fixture, SequencesStopWithTheirOwner) {
  host->StartSequence(WaitSeconds(marks, 0.05f));
  obj->SetActive(false);
  for (int i = 0; i < 10; ++i)
    engine.Tick(kStep);
  EXPECT_EQ(marks.FrameOf("end"), -1) << "deactivation stops the sequence";
  // Reactivating must not bring back what deactivation stopped.
  obj->SetActive(true);
  EXPECT_EQ(host->RunningSequenceCount(), 0u);

  Marks m2;
  host->StartSequence(WaitSeconds(m2, 0.05f));
  SceneObject::Destroy(obj);
  for (int i = 0; i < 10; ++i)
    engine.Tick(kStep);
  EXPECT_EQ(m2.FrameOf("end"), -1);
}

TEST_F(Fixture, ASequenceCanStopItself) {
  Component::SequenceId id = 0;
  // The id is known only once StartSequence has returned, so the body takes a pointer to it and
  // waits a frame before reading it.
  auto body = [](Host* h, Component::SequenceId* self, Marks& m) -> Sequence {
    co_await NextFrame();
    h->StopSequence(*self);
    m.Hit("after-stop");  // runs on to the next wait, then is gone
    co_await NextFrame();
    m.Hit("never");
  };
  id = host->StartSequence(body(host, &id, marks));
  for (int i = 0; i < 3; ++i)
    engine.Tick(kStep);
  EXPECT_EQ(marks.FrameOf("after-stop"), 1);
  EXPECT_EQ(marks.FrameOf("never"), -1);
}

TEST_F(Fixture, DelayedCallsRunOnceOrRepeatAndCanBeCancelled) {
  int once = 0, repeats = 0, cancelled = 0;
  host->Invoke([&] { ++once; }, 0.1f, "once");
  host->RegisterAction("Tick", [&] { ++repeats; });
  // Repeats are counted from this call, not from the first run at 1/60: otherwise the fifth would
  // fall at 61/60 s, past the last of the 60 ticks.
  host->InvokeRepeating("Tick", 0.0f, 0.25f);
  host->Invoke([&] { ++cancelled; }, 0.1f, "gone");
  host->CancelInvoke("gone");
  EXPECT_TRUE(host->IsInvoking("once"));
  for (int i = 0; i < 60; ++i)
    engine.Tick(kStep);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(repeats, 5);  // at 1/60, then at 0.25, 0.5, 0.75 and 1 s
  EXPECT_FALSE(host->IsInvoking("once"));
}

TEST_F(Fixture, DelayedCallsOnAnInactiveOwnerAreRefused) {
  obj->SetActive(false);
  int calls = 0;
  LogCapture log;
  host->Invoke([&] { ++calls; }, 0.1f, "late");
  // Active again before any Tick, so calls staying 0 shows that Invoke itself refused, not that an
  // inactive owner was passed over.
  obj->SetActive(true);
  for (int i = 0; i < 20; ++i)
    engine.Tick(kStep);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(host->IsInvoking("late"));
  EXPECT_TRUE(log.ContainsSubstring("Invoke not scheduled"));
}

}  // namespace
}  // namespace quill
