/*
 * Exercises Event as a list of callbacks that may change while it is being called. Tests subscribe
 * lambdas or object-and-method pairs, invoke the event and read the order of calls back from a
 * shared vector. Later tests change the list from inside a handler or destroy a subscriber between
 * calls, checking that the remaining handlers still run in their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/event.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {
namespace {

// Writes to a log it does not own, so the vector must outlive the calls. The name prefix tells two
// listeners apart, the "-other" suffix two methods of one listener.
struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void Handler(int v) { log->push_back(name + std::to_string(v)); }
  void Other(int v) { log->push_back(name + "-other" + std::to_string(v)); }
};

TEST(Event, RunsHandlersInSubscriptionOrder) {
  Event<int> e;
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  e.Add(&a, &Listener::Handler);
  e.Add([&](int v) { log.push_back("lambda" + std::to_string(v)); });
  e.Add(&b, &Listener::Handler);
  e.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "lambda1", "b1"}));
  Event<> empty;
  empty.Invoke();  // no listeners: nothing happens
}

TEST(Event, RemovesByObjectAndMethodPairOrToken) {
  Event<int> e;
  std::vector<std::string> log;
  Listener a{&log, "a"};
  e.Add(&a, &Listener::Handler);
  e.Add(&a, &Listener::Other);
  const auto token = e.Add([&](int) { log.push_back("t"); });
  // The pair is matched on both parts: Other, subscribed on the same object, stays and is the one
  // entry left after the token is removed too.
  EXPECT_TRUE(e.Remove(&a, &Listener::Handler));
  EXPECT_FALSE(e.Remove(&a, &Listener::Handler)) << "already gone";
  EXPECT_TRUE(e.Remove(token));
  e.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a-other2"}));
}

TEST(Event, RemoveAllOfDropsEveryHandlerOfThatObject) {
  Event<int> e;
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  e.Add(&a, &Listener::Handler);
  e.Add(&a, &Listener::Other);
  e.Add(&b, &Listener::Handler);
  // Other is subscribed twice for a, with b in between, so a removal that stops at the first match
  // or at the first gap would leave a handler behind.
  e.Add(&a, &Listener::Other);
  e.RemoveAllOf(&a);
  e.Invoke(3);
  EXPECT_EQ(log, (std::vector<std::string>{"b3"}));
  EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, HandlerRemovingItselfAndAnotherDuringDispatch) {
  Event<> e;
  std::vector<std::string> log;
  // Declared ahead of the lambdas and captured by reference, because Add returns a handler's token
  // after the handler has been built.
  Event<>::Token first = 0, second = 0, third = 0;
  first = e.Add([&] {
    log.push_back("first");
    e.Remove(first);
    e.Remove(third);
  });
  second = e.Add([&] {
    log.push_back("second");
    // Adds another handler on each run of second. The second Invoke therefore still logs one
    // "added": the handler added by that pass waits for a third.
    e.Add([&] { log.push_back("added"); });
  });
  third = e.Add([&] { log.push_back("third"); });
  e.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}))
      << "a removed handler that has not run is skipped; an added one waits";
  log.clear();
  e.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"second", "added"}));
  (void)second;
}

TEST(Event, OneShotListenersRemoveThemselves) {
  Event<int> e;
  int calls = 0;
  // The caller gets no work to do: the handler has left the list after its first call, so the
  // second Invoke finds nothing to run.
  e.AddOnce([&](int) { ++calls; });
  e.Invoke(1);
  e.Invoke(2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(e.Empty());
}

// Owned by a SceneObject, unlike Listener, so it can be freed while still subscribed. The got
// pointer must be set before the event fires, as Handler does not check it.
struct Subscriber : Component {
  std::vector<int>* got = nullptr;
  void Handler(int v) { got->push_back(v); }
};

// A component that is destroyed without unsubscribing: the event must neither call it once it
// is marked nor touch it after it is freed, and handlers around it keep running.
TEST(Event, MemberHandlerOfADestroyedComponentIsSkippedThenDropped) {
  Engine engine;
  Event<int> e;
  std::vector<int> got;
  std::vector<int> plain;
  SceneObject* o = SceneObject::Create("subscriber");
  auto* sub = o->AddComponent<Subscriber>();
  sub->got = &got;
  e.Add([&](int v) { plain.push_back(v); });
  e.Add(sub, &Subscriber::Handler);
  e.Add([&](int v) { plain.push_back(v * 10); });

  e(1);
  SceneObject::Destroy(o);
  EXPECT_EQ(e.Count(), 2u) << "a handler of an object marked for destruction no longer counts";
  // Here the subscriber is marked but still in memory. At e(3) it has been freed, and sub is a
  // dangling pointer that must not be read even to find out whether it is alive.
  e(2);
  engine.Tick(1.0f / 60);  // frees the object
  e(3);

  EXPECT_EQ(got, (std::vector<int>{1}));
  EXPECT_EQ(plain, (std::vector<int>{1, 10, 2, 20, 3, 30}));
  EXPECT_EQ(e.Count(), 2u);
}

}  // namespace
}  // namespace quill
