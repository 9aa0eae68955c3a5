/*
 * Follows groups of objects flying across a canvas: when each leaves and arrives, when the whole
 * effect ends, and how the clip moves, scales and fades them. FlyingRig builds the canvas and the
 * component, passes it callbacks that note each report with the time, and steps the engine while
 * advancing its own clock. The timing tests call Play, then Run for longer than the effect lasts,
 * and compare the recorded lists with the expected times. The input block and the layer's active
 * state are checked alongside, as both follow the running flight.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/input/ui_manager.hpp"
#include "effects/flying_animation_component.hpp"
#include "platform/engine/anim/animation.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/ui/canvas.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/rect_transform.hpp"
#include "support/app_fixture.hpp"

namespace quill {
namespace {

// A canvas with the input block and a flying layer whose one kind of object is a bare
// rectangle with the clip player and opacity the flight drives.
struct FlyingRig {
  FlyingRig() {
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    ui = canvas->AddComponent<UIManager>();
    RectTransform* layer = RectTransform::Create("Flying", canvas);
    layer->StretchToParent();
    flying = layer->gameObject().AddComponent<FlyingAnimationComponent>();
    FlyingAnimationComponentInfo info;
    info.Template = Prefab("Coin", [](SceneObject& root) {
      root.AddComponent<RectTransform>()->sizeDelta = {40, 40};
      root.AddComponent<CanvasGroup>();
      root.AddComponent<Animation>();
    });
    // This is kind 0, the only one, so Play below passes 0, and a test can pass 3 to be refused.
    flying->Objects.push_back(info);
  }

  // Plays and records, against the effect's own clock, when each report came.
  void Play(int count, Vector3 from = {-200, -300, 0}, Vector3 to = {150, 400, 0}) {
    flying->Play(
        0, from, to, count,
        [this](int n) {
          outs.push_back(n);
          outTimes.push_back(clock);
        },
        [this](int n) {
          ins.push_back(n);
          inTimes.push_back(clock);
        },
        [this] {
          ++ended;
          endTime = clock;
        });
  }
  void Run(float seconds, float dt = 1.0f / 60) {
    for (float t = 0; t < seconds; t += dt) {
      // The clock moves before the tick, so a report made during a frame carries the time at that
      // frame's end; one made inside Play itself carries the time before any frame.
      clock += dt;
      app.engine.Tick(dt);
    }
  }

  test::AppFixture app;
  UIManager* ui = nullptr;
  FlyingAnimationComponent* flying = nullptr;
  float clock = 0;
  std::vector<int> outs, ins;
  std::vector<float> outTimes, inTimes;
  int ended = 0;
  float endTime = -1;
};

std::vector<int> OneTo(int n) {
  std::vector<int> v;
  for (int i = 1; i <= n; ++i)
    v.push_back(i);
  return v;
}

TEST(FlyingAnimationComponentTest, TenObjectsLeaveArriveAndEndOnTheirTimes) {
  FlyingRig rig;
  EXPECT_FALSE(rig.flying->gameObject().activeSelf());
  rig.Play(10);
  const auto& leave = rig.flying->FlyOutTimers();
  const auto& arrive = rig.flying->FlyInTimers();
  ASSERT_EQ(leave.size(), 10u);
  ASSERT_EQ(arrive.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    // Objects leave 1/15 s apart and each flies for 0.475 s. The tenth leaves at 9 x 0.0667 = 0.6
    // and arrives at 1.075, so the length of 1.475 below runs on for 0.4 s after the last arrival.
    EXPECT_NEAR(leave[i], 0.0666667f * static_cast<float>(i), 1e-4f);
    EXPECT_NEAR(arrive[i] - leave[i], 0.475f, 1e-4f);
  }
  EXPECT_NEAR(rig.flying->AnimLength(), 1.475f, 1e-4f);
  EXPECT_TRUE(rig.ui->Blocked());

  rig.Run(2);
  EXPECT_EQ(rig.outs, OneTo(10));
  EXPECT_EQ(rig.ins, OneTo(10));
  EXPECT_EQ(rig.ended, 1);
  // Each report in the first frame at or after its time.
  const float frame = 1.0f / 60 + 1e-4f;
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_GE(rig.outTimes[i] + 1e-4f, leave[i]) << i;
    EXPECT_LT(rig.outTimes[i], leave[i] + frame) << i;
    EXPECT_GE(rig.inTimes[i] + 1e-4f, arrive[i]) << i;
    EXPECT_LT(rig.inTimes[i], arrive[i] + frame) << i;
  }
  EXPECT_GT(rig.endTime, 1.475f);
  EXPECT_LT(rig.endTime, 1.475f + frame);
  EXPECT_FALSE(rig.ui->Blocked());
  EXPECT_FALSE(rig.flying->gameObject().activeSelf());
}

TEST(FlyingAnimationComponentTest, CountsOfNoneOrOneSendOneObject) {
  // Asking for none still sends one object, reported as leaving, but there is no arrival report;
  // asking for one reports both. Either way the effect ends once and lifts the input block.
  struct Case {
    int count;
    std::vector<int> arrivals;
  };
  for (const Case& c : {Case{0, {}}, Case{1, {1}}}) {
    FlyingRig rig;
    rig.Play(c.count);
    rig.Run(1.5f);
    EXPECT_EQ(rig.outs, std::vector<int>{1}) << c.count;
    EXPECT_EQ(rig.ins, c.arrivals) << c.count;
    EXPECT_EQ(rig.ended, 1) << c.count;
    EXPECT_FALSE(rig.ui->Blocked()) << c.count;
  }
}

TEST(FlyingAnimationComponentTest, LongFramesLetOneObjectLeaveAndOneArriveEachFrame) {
  FlyingRig rig;
  rig.Play(5);
  rig.Run(1.2f, 0.1f);
  // Leaving falls behind its 1/15 s steps; arrivals keep to their own times.
  const std::vector<float> left = {0, 0.1f, 0.2f, 0.3f, 0.4f};
  // The timers are 0.475, 0.542, 0.608, 0.675 and 0.742. The third and fourth both fall due in the
  // frame at 0.7, but one arrival per frame pushes the fourth to 0.8 and so the fifth to 0.9.
  const std::vector<float> arrived = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
  ASSERT_EQ(rig.outTimes.size(), left.size());
  ASSERT_EQ(rig.inTimes.size(), arrived.size());
  for (size_t i = 0; i < left.size(); ++i) {
    EXPECT_NEAR(rig.outTimes[i], left[i], 1e-4f) << i;
    EXPECT_NEAR(rig.inTimes[i], arrived[i], 1e-4f) << i;
  }
  EXPECT_EQ(rig.ended, 1);
}

TEST(FlyingAnimationComponentTest, APlayDuringAFlightIsIgnoredAndTheObjectsGoAtTheEnd) {
  FlyingRig rig;
  rig.Play(3);
  rig.Run(0.2f);
  int secondReports = 0;
  rig.flying->Play(
      0, {}, {}, 4, [&](int) { ++secondReports; }, [&](int) { ++secondReports; },
      [&] { ++secondReports; });
  // The ignored call must not add a block of its own, or input could stay blocked after the first
  // flight.
  EXPECT_EQ(rig.ui->BlockCount(), 1);
  // This is a copy, since the component's own list is empty once the flight is over; a Ref turns
  // false when its object is destroyed.
  const auto spawned = rig.flying->SpawnedObjects();
  ASSERT_EQ(spawned.size(), 3u);
  rig.Run(1.5f);
  EXPECT_EQ(secondReports, 0);
  for (const Ref<SceneObject>& o : spawned)
    EXPECT_FALSE(o) << "a flying object outlived its effect";
  EXPECT_TRUE(rig.flying->SpawnedObjects().empty());

  // Once over, the next one runs.
  rig.Play(2);
  EXPECT_TRUE(rig.ui->Blocked());
  rig.Run(1.5f);
  EXPECT_EQ(rig.ended, 2);
  EXPECT_FALSE(rig.ui->Blocked());
}

TEST(FlyingAnimationComponentTest, TheClipShapesTheFlightThroughTheMiddleKey) {
  FlyingRig rig;
  const Vector3 from{-200, -300, 0}, to{150, 400, 0};
  rig.Play(1, from, to);
  const AnimationClip& clip = *rig.flying->Clip();
  // Key times with the defaults: A 0.1, C 0.225, D 0.475, E 0.575.
  struct Case {
    AnimatedProperty property;
    float time;
    float value;
  };
  // The middle key sits part of the way back from the target: x is 150 - 350 x 0.4 = 10 and y is
  // 400 - 700 x 0.7 = -90. The different fractions bend the path away from a straight line.
  const float mx = to.x + (from.x - to.x) * 0.4f;
  const float my = to.y + (from.y - to.y) * 0.7f;
  const Case cases[] = {
      {AnimatedProperty::PositionX, 0, from.x},  {AnimatedProperty::PositionX, 0.1f, from.x},
      {AnimatedProperty::PositionX, 0.225f, mx}, {AnimatedProperty::PositionX, 0.475f, to.x},
      {AnimatedProperty::PositionY, 0.225f, my}, {AnimatedProperty::PositionY, 0.575f, to.y},
      {AnimatedProperty::Scale, 0, 0.2f},        {AnimatedProperty::Scale, 0.1f, 2},
      {AnimatedProperty::Scale, 0.225f, 2},      {AnimatedProperty::Scale, 0.475f, 0.2f},
      {AnimatedProperty::Opacity, 0, 0},         {AnimatedProperty::Opacity, 0.1f, 1},
      {AnimatedProperty::Opacity, 0.475f, 1},    {AnimatedProperty::Opacity, 0.575f, 0},
  };
  for (const Case& c : cases) {
    const AnimationCurve* curve = clip.GetCurve("", c.property);
    ASSERT_NE(curve, nullptr);
    EXPECT_NEAR(curve->Evaluate(c.time), c.value, 1e-3f)
        << AnimatedPropertyName(c.property) << " at " << c.time;
  }
  EXPECT_NEAR(clip.length(), 0.575f, 1e-4f);
  // The object itself starts small and clear at the start point.
  const SceneObject* coin = rig.flying->SpawnedObjects().front().Get();
  ASSERT_NE(coin, nullptr);
  EXPECT_NEAR(coin->localPosition().x, from.x, 1e-3f);
  EXPECT_NEAR(coin->localScale().x, 0.2f, 1e-3f);
  EXPECT_NEAR(coin->GetComponent<CanvasGroup>()->alpha, 0, 1e-3f);
}

TEST(FlyingAnimationComponentTest, AKindOutsideTheListIsRefused) {
  FlyingRig rig;
  int reports = 0;
  rig.flying->Play(
      3, {}, {}, 2, [&](int) { ++reports; }, nullptr, [&] { ++reports; });
  rig.Run(1);
  EXPECT_EQ(reports, 0);
  EXPECT_FALSE(rig.ui->Blocked());
  EXPECT_FALSE(rig.flying->IsRunning());
}

}  // namespace
}  // namespace quill
