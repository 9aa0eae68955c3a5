/*
 * Runs tweens inside a real Engine and checks what their callbacks see after a known number of
 * ticks. A test starts a tween for an owner component, advances time with fixed steps, then
 * compares the recorded values, the completion calls and the number of tweens still running.
 * Nothing moves between ticks, so the duration divided by the step gives the number of callbacks
 * to expect. Callbacks write to locals of the test by reference, so a tween must have ended or the
 * ticking stopped before those locals go.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/anim/animation.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/tween/tweens.hpp"
#include "support/probe_component.hpp"

namespace quill {
namespace {

struct TweensTest : ::testing::Test {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still reports hooks
  Engine engine;
  // Members are initialised in declaration order, so the engine already exists when this object is
  // created in it. Moving this line above engine would break that.
  test::Probe* owner = SceneObject::Create("controller")->AddComponent<test::Probe>(&journal, "c");
  void Ticks(int n, float dt) {
    for (int i = 0; i < n; ++i)
      engine.Tick(dt);
  }
};

TEST_F(TweensTest, EaseValuesAtKnownFractions) {
  struct Case {
    Ease ease;
    std::vector<float> values;  // 0 -> 100 over 1 s in quarter-second steps
  };
  // For ExponentialOut at a quarter second, 1 - 2^-2.5 = 0.8232, hence 82.32; at half a second, 1
  // - 2^-5 = 0.96875. The final value is the curve's own, not snapped to 100.
  const Case cases[] = {
      {Ease::Linear, {25, 50, 75, 100}},
      // 1 - 2^(-10 t): the last step stops 1/1024 of the way short.
      {Ease::ExponentialOut, {82.32233f, 96.875f, 99.447573f, 99.90234375f}},
  };
  for (const auto& c : cases) {
    std::vector<float> seen;
    int completed = 0;
    Tweens::Float(
        owner, 0, 100, 1, c.ease, [&](float v) { seen.push_back(v); }, [&] { ++completed; });
    // Four ticks cover the second; the two extra ones show that neither a step nor a completion
    // follows the end. They also let the tween finish before seen and completed leave scope.
    Ticks(6, 0.25f);
    ASSERT_EQ(seen.size(), c.values.size()) << static_cast<int>(c.ease);
    for (size_t i = 0; i < seen.size(); ++i)
      EXPECT_NEAR(seen[i], c.values[i], 1e-4) << static_cast<int>(c.ease) << " step " << i;
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(TweensTest, LastStepLandsExactlyOnTheEnd) {
  std::vector<std::pair<float, int64_t>> steps;
  // A value no frame has, so a completion that never fires cannot match the last step's frame.
  int64_t completedAt = -1;
  engine.Tick(0.1f);
  Tweens::Float(
      owner, 10, 20, 1, Ease::Linear,
      [&](float v) {
        steps.push_back({v, Time::frameCount()});
      },
      [&] { completedAt = Time::frameCount(); });
  EXPECT_TRUE(steps.empty()) << "the first step waits for the next frame";
  // The ticks give 13, 16 and 19, then 1.2 s is past the end and is cut to exactly 20. The fifth
  // tick must add nothing.
  Ticks(5, 0.3f);
  ASSERT_EQ(steps.size(), 4u) << "0.3, 0.6, 0.9, then the end";
  EXPECT_NEAR(steps[2].first, 19, 1e-5);
  EXPECT_EQ(steps[3].first, 20);
  // Completion belongs to the same frame as the last step, not the one after.
  EXPECT_EQ(completedAt, steps[3].second);
  EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweensTest, VectorTweenStepsEveryComponent) {
  std::vector<Vector3> seen;
  Tweens::Vector(owner, {0, 0, -10}, {8, -4, -10}, 0.5f, Ease::Linear,
                 [&](Vector3 v) { seen.push_back(v); });
  // Half way, x is 4 and y is -2; z starts and ends at -10, so it must hold still.
  Ticks(2, 0.25f);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (Vector3{4, -2, -10}));
  EXPECT_EQ(seen[1], (Vector3{8, -4, -10}));
}

TEST_F(TweensTest, StopAllOfAnOwnerLeavesOthersRunning) {
  auto* other = SceneObject::Create("other")->AddComponent<test::Probe>(&journal, "o");
  int ownerSteps = 0, otherSteps = 0, completions = 0;
  Tweens::Float(
      owner, 0, 1, 1, Ease::ExponentialOut, [&](float) { ++ownerSteps; }, [&] { ++completions; });
  Tweens::Vector(owner, {}, {1, 1, 1}, 1, Ease::Linear, [&](Vector3) { ++ownerSteps; });
  const auto kept = Tweens::Float(other, 0, 1, 1, Ease::Linear, [&](float) { ++otherSteps; });
  // Both of the owner's tweens step once here, which accounts for the 2 expected in ownerSteps
  // after the stop.
  Ticks(1, 0.25f);
  EXPECT_EQ(Tweens::Count(owner), 2);
  Tweens::StopAll(owner);
  // With the tick before, this makes five ticks for a one-second tween: four steps and one idle
  // tick. So kept has ended by itself by the time it is asked about, and StopAll did not end it.
  Ticks(4, 0.25f);
  EXPECT_EQ(ownerSteps, 2);
  EXPECT_EQ(completions, 0) << "stopping is not completing";
  EXPECT_EQ(otherSteps, 4);
  EXPECT_EQ(Tweens::Count(owner), 0);
  EXPECT_FALSE(Tweens::IsRunning(kept));
}

TEST_F(TweensTest, TweensDieWithTheirOwner) {
  int steps = 0;
  Tweens::Float(owner, 0, 1, 1, Ease::Linear, [&](float) { ++steps; });
  Ticks(1, 0.25f);
  // The tween is a quarter through when its owner goes. The later ticks must neither call the
  // lambda again nor leave the tween counted.
  SceneObject::Destroy(&owner->gameObject());
  Ticks(3, 0.25f);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweensTest, AStepMayStartAnotherTween) {
  std::vector<float> chained;
  // The step callback is empty, which is allowed. The second tween is started from the completion
  // callback, while tweens are being stepped, so starting one must not disturb that pass. Its half
  // second takes two ticks, giving 2 and 3.
  Tweens::Float(owner, 0, 1, 0.25f, Ease::Linear, {}, [&] {
    Tweens::Float(owner, 1, 3, 0.5f, Ease::Linear, [&](float v) { chained.push_back(v); });
  });
  Ticks(4, 0.25f);
  EXPECT_EQ(chained, (std::vector<float>{2, 3}));
}

// The frame order: tweens step before animations advance, whichever came first.
TEST_F(TweensTest, TweensStepBeforeAnimations) {
  auto clip = std::make_shared<AnimationClip>("c", 1.0f);
  // The event lies at 0.1 s, so a single 0.25 s tick passes it and both callbacks report in the
  // same frame. The animation is started first, which makes creation order and the expected order
  // differ.
  clip->AddEvent(0.1f, "tick");
  auto* anim = owner->gameObject().AddComponent<Animation>();
  anim->AddClip(clip, "c");
  std::vector<std::string> order;
  anim->ClipEvent.Add([&](const std::string&) { order.push_back("animation"); });
  anim->Play("c");
  Tweens::Float(owner, 0, 1, 1, Ease::Linear, [&](float) { order.push_back("tween"); });
  engine.Tick(0.25f);
  EXPECT_EQ(order, (std::vector<std::string>{"tween", "animation"}));
}

}  // namespace
}  // namespace quill
