/*
 * Checks the clip player and the state animator by ticking an engine in steps of an eighth of a
 * second and reading the pose and the notifications frame by frame. Most cases use one clip that
 * slides x from 0 to 10 in a second, so a frame is worth 1.25 units and positions translate
 * directly into play time. Two kinds of notification are told apart: events placed inside a clip,
 * raised in the frame that reaches them, and the end of a play, raised in the frame after it
 * stopped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/anim/animation.hpp"
#include "platform/engine/anim/animator.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/ui/canvas_group.hpp"
#include "platform/engine/ui/image.hpp"
#include "support/probe_component.hpp"

namespace quill {
namespace {

constexpr float kStep = 0.125f;  // exact in binary, so clip ends land on whole frames

// x goes 0 -> 10 linearly over one second.
std::shared_ptr<AnimationClip> SlideClip(WrapMode wrap = WrapMode::Once) {
  auto clip = std::make_shared<AnimationClip>("slide", 1.0f, wrap);
  clip->SetCurve("", AnimatedProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 10));
  return clip;
}

struct AnimationTest : ::testing::Test {
  std::vector<std::string> journal;  // outlives the engine, whose teardown still reports hooks
  Engine engine;
  SceneObject* object = SceneObject::Create("panel");
  Animation* anim = object->AddComponent<Animation>();
  std::vector<int64_t> endFrames;
  int64_t firstStoppedFrame = -1;  // the first frame whose Update sees the player stopped

  // Records the frames of the end notifications and, through a probe on the same object, the first
  // frame whose Update finds the player stopped. Call it before Play and without a tick in
  // between, or the probe takes the time before the play for a stop.
  void Watch() {
    anim->EndedEvent.Add([this](const std::string&) { endFrames.push_back(Time::frameCount()); });
    auto* probe = object->AddComponent<test::Probe>(&journal, "watch");
    probe->onUpdate = [this](test::Probe&) {
      if (firstStoppedFrame < 0 && !anim->isPlaying()) firstStoppedFrame = Time::frameCount();
    };
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i)
      engine.Tick(kStep);
  }
};

TEST_F(AnimationTest, EndNotificationFiresOnceOnTheFirstFrameAfterTheClipStops) {
  anim->AddClip(SlideClip(), "slide");
  Watch();
  ASSERT_TRUE(anim->Play("slide"));
  Ticks(8);  // the clip is one second: eight frames
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(object->localPosition().x, 10) << "the last frame lands on the last key";
  EXPECT_TRUE(endFrames.empty()) << "not in the frame that stopped it";
  // More frames than the notification needs, so a repeated one would show up as a second entry.
  Ticks(5);
  ASSERT_EQ(endFrames.size(), 1u);
  EXPECT_EQ(endFrames[0], 9);
  EXPECT_EQ(firstStoppedFrame, 9);
  EXPECT_FLOAT_EQ(anim->GetState("slide")->time, 0) << "a finished state is rewound";
}

// A panel switched off in the frame its clip ended (before it could be told) and shown again
// later hears nothing of that old end during its new play; the new play's end comes as usual.
TEST_F(AnimationTest, AnEndNotSeenBeforeTheObjectWentInactiveIsNotToldLater) {
  anim->AddClip(SlideClip(), "slide");
  Watch();
  anim->Play("slide");
  Ticks(8);
  ASSERT_FALSE(anim->isPlaying());
  // Frame 8 stopped the clip and the notification would be due in frame 9, so this falls exactly
  // between the two.
  object->SetActive(false);
  Ticks(3);
  object->SetActive(true);
  // Frames 9 to 11 passed while inactive, so the new play covers 12 to 19 and its end is told in
  // 20.
  anim->Play("slide");
  Ticks(2);
  // The message is built just when the check fails, that is when the list has an entry, so front()
  // is not called on an empty list.
  EXPECT_TRUE(endFrames.empty()) << "told at frame " << endFrames.front();
  Ticks(7);
  ASSERT_EQ(endFrames.size(), 1u);
  EXPECT_EQ(endFrames[0], 20) << "the first frame after the new play stopped";
}

TEST_F(AnimationTest, StopRaisesNoEndNotification) {
  anim->AddClip(SlideClip(), "slide");
  Watch();
  anim->Play("slide");
  Ticks(2);
  // A quarter of the way through the clip; the frames after it would reveal a late notification.
  anim->Stop();
  Ticks(3);
  EXPECT_TRUE(endFrames.empty());
}

// A close requested while the open is still playing: the state's speed flips and the play
// carries on from where it stands, down to the start.
TEST_F(AnimationTest, BackwardPlayStartedMidClipReversesInPlace) {
  struct Case {
    float speed;
    // At speed -1 a frame takes back 0.125 s, so 0.5 s needs four frames; at -2 it takes two.
    int framesBack;  // from 0.5 s to 0 at this speed
  };
  for (const Case c : {Case{-1, 4}, Case{-2, 2}}) {
    SCOPED_TRACE(c.speed);
    auto* o = SceneObject::Create("dialog");
    auto* a = o->AddComponent<Animation>();
    AnimationState* state = a->AddClip(SlideClip(), "slide");
    int ended = 0;
    a->EndedEvent.Add([&](const std::string&) { ++ended; });
    a->Play("slide");
    Ticks(4);
    ASSERT_FLOAT_EQ(o->localPosition().x, 5);
    state->speed = c.speed;
    engine.Tick(kStep);
    // From x = 5 the first frame back lands on 3.75 at speed -1 and on 2.5 at speed -2.
    EXPECT_FLOAT_EQ(o->localPosition().x, 5 + 10 * kStep * c.speed) << "no jump to either end";
    EXPECT_TRUE(a->isPlaying());
    // One of the frames back was already spent on the check above.
    Ticks(c.framesBack - 1);
    EXPECT_FLOAT_EQ(o->localPosition().x, 0);
    EXPECT_FALSE(a->isPlaying());
    // Reaching the start counts as an end too, and it is told after the frame that stopped the
    // play.
    Ticks(2);
    EXPECT_EQ(ended, 1);
  }
}

TEST_F(AnimationTest, NormalisedTimeAndSampleSetThePoseWithoutPlaying) {
  AnimationState* state = anim->AddClip(SlideClip(), "slide");
  state->SetNormalizedTime(0.3f);
  EXPECT_FLOAT_EQ(state->time, 0.3f);
  // The state is enabled just around the Sample call, so its time of 0.3 s is put on the object as
  // x = 3, and it is off again before the clock moves.
  state->enabled = true;
  anim->Sample();
  state->enabled = false;
  EXPECT_FLOAT_EQ(object->localPosition().x, 3);
  Ticks(2);
  EXPECT_FLOAT_EQ(object->localPosition().x, 3) << "a disabled state does not advance";
}

TEST_F(AnimationTest, WrapModesAtTheEnd) {
  struct Case {
    WrapMode wrap;
    bool playing;
    float x;  // after 1.25 s
  };
  // Ten frames are 1.25 s, a quarter past the end: Once has stopped on the last key, Loop is at
  // 0.25 s of its second round, and ClampForever holds the last key but still counts as playing.
  for (const Case c : {Case{WrapMode::Once, false, 10}, Case{WrapMode::Loop, true, 2.5f},
                       Case{WrapMode::ClampForever, true, 10}}) {
    auto* o = SceneObject::Create("o");
    auto* a = o->AddComponent<Animation>();
    a->SetClip(SlideClip(c.wrap));
    a->Play();
    Ticks(10);
    EXPECT_EQ(a->isPlaying(), c.playing) << static_cast<int>(c.wrap);
    EXPECT_FLOAT_EQ(o->localPosition().x, c.x) << static_cast<int>(c.wrap);
  }
}

TEST_F(AnimationTest, DefaultClipAndUnknownNames) {
  auto other = std::make_shared<AnimationClip>("other", 1.0f);
  anim->AddClip(SlideClip(), "slide");
  anim->AddClip(other, "other");
  EXPECT_EQ(anim->clip()->name, "slide") << "the first clip added is the default";
  EXPECT_EQ(anim->GetClipCount(), 2);
  LogCapture log;
  EXPECT_FALSE(anim->Play("missing"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animation has no clip missing"));
  // With no name given the default clip plays; the failed request before it has not changed that.
  ASSERT_TRUE(anim->Play());
  EXPECT_TRUE(anim->IsPlaying("slide"));
  anim->Play("other");
  EXPECT_FALSE(anim->IsPlaying("slide")) << "playing one state stops the others";
}

TEST_F(AnimationTest, ClipEventsFireWhenPassed) {
  auto clip = SlideClip();
  clip->AddEvent(0.5f, "Half");
  clip->AddEvent(1.0f, "AnimationEndedHandler");
  anim->AddClip(clip, "slide");
  std::vector<std::pair<std::string, int64_t>> seen;
  anim->ClipEvent.Add([&](const std::string& n) { seen.push_back({n, Time::frameCount()}); });
  anim->Play("slide");
  Ticks(10);
  // 0.5 s is reached in frame 4 and 1 s in frame 8. The event on the very end of the clip is
  // therefore raised in the frame that stops it, one frame before EndedEvent would be.
  const std::vector<std::pair<std::string, int64_t>> expected{{"Half", 4},
                                                              {"AnimationEndedHandler", 8}};
  EXPECT_EQ(seen, expected);
}

TEST_F(AnimationTest, AnEventHandlerMayRemoveItsClip) {
  auto clip = SlideClip();
  clip->AddEvent(0.25f, "Done");
  anim->AddClip(clip, "slide");
  anim->ClipEvent.Add([this](const std::string&) { anim->RemoveClip("slide"); });
  anim->Play("slide");
  Ticks(4);
  EXPECT_EQ(anim->GetClipCount(), 0);
  EXPECT_FALSE(anim->isPlaying());
  // The event at 0.25 s is reached in frame 2, and its handler removes the clip before that
  // frame's pose is applied. What stays is the pose of frame 1, 0.125 s or x = 1.25.
  EXPECT_FLOAT_EQ(object->localPosition().x, 1.25f) << "the pose of the last frame it played";
}

// The player's state holds the only reference to the clip (another one is the default), and one
// frame passes two of its events: the first one's handler removes the clip, so the second must
// not be read from it.
TEST_F(AnimationTest, AHandlerRemovingTheOnlyCopyOfItsClipEndsThatFramesEvents) {
  anim->AddClip(std::make_shared<AnimationClip>("rest", 1.0f), "rest");
  auto clip = SlideClip();
  // Both times lie inside the first step of 0.125 s, so one frame has to deal with the two events.
  clip->AddEvent(0.05f, "First");
  clip->AddEvent(0.1f, "Second");
  // Moved in, so the test keeps no reference that would hold the clip alive after its removal.
  anim->AddClip(std::move(clip), "slide");
  std::vector<std::string> seen;
  anim->ClipEvent.Add([&](const std::string& n) {
    seen.push_back(n);
    anim->RemoveClip("slide");
  });
  anim->Play("slide");
  Ticks(2);
  EXPECT_EQ(seen, std::vector<std::string>{"First"});
  EXPECT_EQ(anim->GetClipCount(), 1);
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, ClipsDriveInterfaceComponents) {
  auto clip = std::make_shared<AnimationClip>("fade", 1.0f);
  // An empty path means the player's own object, and a name means the child called that.
  clip->SetCurve("", AnimatedProperty::Opacity, AnimationCurve::Linear(0, 0, 1, 1));
  clip->SetCurve("Fill", AnimatedProperty::FillAmount, AnimationCurve::Linear(0, 1, 1, 0));
  clip->SetCurve("Fill", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1, 1, 0.5f));
  clip->SetCurve("", AnimatedProperty::Scale, AnimationCurve::Linear(0, 1, 1, 3));
  auto* group = object->AddComponent<CanvasGroup>();
  auto* image = SceneObject::Create("Fill", object)->AddComponent<Image>();
  anim->SetClip(clip);
  anim->Play();
  // Two frames are 0.25 s: opacity 0.25, fill 1 - 0.25, colour alpha 1 - 0.5 * 0.25 = 0.875 and
  // scale 1 + 2 * 0.25 = 1.5.
  Ticks(2);
  EXPECT_FLOAT_EQ(group->alpha, 0.25f);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.75f);
  EXPECT_FLOAT_EQ(image->color.a, 0.875f);
  EXPECT_FLOAT_EQ(object->localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(object->localScale().y, 1.5f);
  EXPECT_FLOAT_EQ(object->localScale().z, 1) << "depth is not scaled";
}

TEST_F(AnimationTest, AnimatorPlaysAStateAndReturnsToRest) {
  auto shake = std::make_shared<AnimationClip>("shake", 0.5f);
  AnimationCurve wobble;
  wobble.AddKey(0, 0, KeyInterpolation::Linear);
  wobble.AddKey(0.25f, 20, KeyInterpolation::Linear);
  wobble.AddKey(0.5f, 0, KeyInterpolation::Linear);
  shake->SetCurve("", AnimatedProperty::Rotation, wobble);
  auto* button = SceneObject::Create("hint");
  auto* animator = button->AddComponent<Animator>();
  // A state may have no clip. This one is where the animator starts and where it returns when the
  // shake is over.
  animator->AddState("Idle", nullptr);
  animator->AddState("Shake", shake);
  engine.Tick(kStep);
  EXPECT_TRUE(animator->IsInState("Idle"));
  ASSERT_TRUE(animator->Play("Shake"));
  // Two frames bring the half-second clip to its middle key at 0.25 s, the peak of 20; two more
  // bring it to the end and back to rest.
  Ticks(2);
  EXPECT_FLOAT_EQ(button->localRotation(), 20);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
  Ticks(2);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_FLOAT_EQ(button->localRotation(), 0);
  LogCapture log;
  EXPECT_FALSE(animator->Play("Dance"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator has no state Dance"));
  // A refused Play leaves the current state as it was.
  EXPECT_TRUE(animator->IsInState("Idle"));
}

}  // namespace
}  // namespace quill
