/*
 * Instantiates the small effects laid over a picture (the mark on a find, the hint pointer and the
 * penalty label) and steps frames to check when their animations change or end. Timing is counted
 * in frames, so the tests look just before and just after each expected moment.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/config/data_base.hpp"
#include "differences/found_manager.hpp"
#include "differences/location_api.hpp"
#include "platform/engine/anim/skeleton_animation.hpp"
#include "platform/engine/prefab.hpp"
#include "platform/engine/ui/text.hpp"
#include "session/hint_manager.hpp"
#include "session/set_sub_time.hpp"
#include "support/hog_fixture.hpp"

namespace quill {
namespace {

using test::PictureRig;

// Returns an empty string when nothing plays on the track, which the tests use to see that an
// animation has ended or not yet begun.
std::string TrackAnimation(SceneObject* mark, int track) {
  TrackEntry* e = mark->GetComponent<SkeletonAnimation>()->GetCurrent(track);
  return e ? e->animationName() : "";
}

TEST(FoundManagerTest, AMarkComesInThenRests) {
  PictureRig rig;
  SceneObject* mark = rig.hub->FoundTemplate.Instantiate(nullptr, {});
  auto* found = mark->GetComponent<FoundManager>();
  found->OnStart();
  EXPECT_FLOAT_EQ(found->GetFoundTime(), 0.5f);
  EXPECT_EQ(TrackAnimation(mark, 0), "yellow_circle_explosion");
  // At 60 frames a second the 0.5 second entrance lasts 30 frames: 29 are still inside it, and two
  // more are past it.
  rig.Frames(29);
  EXPECT_EQ(TrackAnimation(mark, 0), "yellow_circle_explosion");
  rig.Frames(2);
  EXPECT_EQ(TrackAnimation(mark, 0), "yellow_circle_idle");
  rig.Frames(80);  // the resting animation plays once and is not followed again
  EXPECT_EQ(TrackAnimation(mark, 0), "");
}

// dt values are exact in binary, so "reaches" is exact too.
TEST(FoundManagerTest, TheBurstWaitsUntilTheFrameTimeReachesTheDelay) {
  struct Case {
    float delay, dt;
    int burstFrame;  // 0: at once, within the call
    int sound;
  };
  // 0.5 / 0.25 is reached on frame 2 exactly; 0.6 / 0.125 is 4.8, so the burst comes on frame 5.
  // Sound indexes count from zero while clip names count from one, so sound 3 plays "item4".
  const Case cases[] = {{0, 0.25f, 0, 0}, {0.5f, 0.25f, 2, 3}, {0.6f, 0.125f, 5, 1}};
  for (const Case& c : cases) {
    PictureRig rig;
    SceneObject* mark = rig.hub->FoundTemplate.Instantiate(nullptr, {});
    auto* found = mark->GetComponent<FoundManager>();
    found->OnStart();
    rig.audio.ClearRecords();
    found->DelayBeforeWin(c.delay, c.sound);
    int frame = 0;
    // The limit of 20 frames turns a burst that never comes into a failure instead of an endless
    // loop.
    while (TrackAnimation(mark, 1).empty() && frame < 20) {
      EXPECT_TRUE(rig.audio.Records().empty());
      rig.app.engine.Tick(c.dt);
      ++frame;
    }
    EXPECT_EQ(frame, c.burstFrame) << "delay " << c.delay;
    EXPECT_EQ(TrackAnimation(mark, 1), "green_circle_explosion");
    ASSERT_EQ(rig.audio.Records().size(), 1u);
    EXPECT_EQ(rig.audio.Records()[0].clip, "item" + std::to_string(c.sound + 1));
    EXPECT_EQ(found->TimeDelay, 0);
  }
}

TEST(HintManagerTest, TheHintPointerPlaysOnceAndGoes) {
  PictureRig rig;
  SceneObject* pointer = rig.hub->HintEffectTemplate.Instantiate(nullptr, {});
  EXPECT_EQ(TrackAnimation(pointer, 0), "hint");
  const float duration = pointer->GetComponent<SkeletonAnimation>()->AnimationDuration("hint");
  // Stops two frames short of the animation's length; the four frames below then carry it past the
  // end.
  rig.Frames(static_cast<int>(duration * 60) - 2);
  EXPECT_FALSE(pointer->IsDestroyed());
  // The raw pointer may not be used once the object is gone, so its end is seen through this
  // handle.
  auto life = pointer->lifetime();
  rig.Frames(4);
  EXPECT_TRUE(life.expired());
}

TEST(HintManagerTest, APointerWithoutAPlayerStays) {
  PictureRig rig;
  Prefab bare("Bare", [](SceneObject& root) { root.AddComponent<HintManager>(); });
  SceneObject* pointer = bare.Instantiate(nullptr, {});
  auto life = pointer->lifetime();
  rig.Frames(200);
  EXPECT_FALSE(life.expired());
}

TEST(SetSubTimeTest, ThePenaltyIsWrittenInItsShortestForm) {
  struct Case {
    float seconds;
    const char* text;
  };
  for (const Case c : {Case{30, "-30"}, Case{7.5f, "-7.5"}, Case{0.25f, "-0.25"}}) {
    PictureRig rig;
    // Set before the label is instantiated, because its text is read right after that with no
    // frame run.
    rig.app.dataBase->MetagameConfig_.SubMissclickTime = c.seconds;
    SceneObject* label = rig.hub->MissClickedTemplate.Instantiate(nullptr, {});
    EXPECT_EQ(label->GetComponent<Text>()->text, c.text);
  }
}

}  // namespace
}  // namespace quill
