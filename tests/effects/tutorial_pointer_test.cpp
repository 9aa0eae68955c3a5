/*
 * Steps the tutorial pointer hands through frames in a rig with two picture worlds and checks
 * which skeleton clip they play, when they are removed and when the next lesson starts. A scripted
 * lessons object takes the place of the real one through a global override, so a test opens or
 * closes a lesson by flipping a flag and then runs frames to let the pointers react. Pointers are
 * spawned through the worlds, found again by clone name and followed by the clip on track 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/tutorial_hint_manager.hpp"
#include "effects/tutorial_lessons.hpp"
#include "effects/tutorial_zoom_manager.hpp"
#include "platform/engine/anim/skeleton_animation.hpp"
#include "support/hog_fixture.hpp"

namespace quill {
namespace {

using test::Item;
using test::PictureRig;

// Lessons the test opens and closes by hand, counting the calls that start the next one.
class ScriptedLessons : public TutorialLessons {
 public:
  bool tap = true, tap2 = false, zoom = true;
  // Shared by the pointers of both pictures, so one finished zoom lesson shown in two worlds
  // counts 2.
  int zoom2Starts = 0;
  bool NeedTutorialTap() const override { return tap; }
  bool NeedTutorialTap2() const override { return tap2; }
  bool NeedTutorialZoom() const override { return zoom; }
  void StartZoom2Tutorial() override { ++zoom2Starts; }
};

// Both pictures of a level with the two lesson items, and the lessons under the test's hand.
struct PointerRig {
  PointerRig() {
    TutorialLessons::SetOverride(&lessons);
    rig.Pictures({Item("item1", {-400, -200, 120, 120}), Item("item4", {200, 100, 100, 100})});
  }
  // The override is cleared before the members go: lessons is destroyed before rig, so worlds torn
  // down with it still set could reach a dead object.
  ~PointerRig() { TutorialLessons::SetOverride(nullptr); }

  // The pointer copies under both pictures, in picture order.
  std::vector<SceneObject*> Pointers(const std::string& name) const {
    std::vector<SceneObject*> found;
    for (const HogWorld* w : {rig.world1, rig.world2}) {
      for (SceneObject* c : w->gameObject().children()) {
        if (c->name() == name && !c->IsDestroyed()) found.push_back(c);
      }
    }
    return found;
  }
  static std::string Playing(SceneObject* pointer) {
    TrackEntry* e = pointer->GetComponent<SkeletonAnimation>()->GetCurrent(0);
    return e ? e->animationName() : "";
  }
  // Frames until every pointer plays name; -1 when that takes more than limit frames.
  int FramesUntil(const std::vector<SceneObject*>& pointers, const std::string& name,
                  int limit = 200) {
    for (int f = 0; f <= limit; ++f) {
      // An empty list leaves this true and returns 0 at once, so the tests check the number of
      // pointers first. A destroyed pointer counts as not playing and is not asked for its clip.
      bool all = true;
      for (SceneObject* p : pointers)
        all = all && !p->IsDestroyed() && Playing(p) == name;
      if (all) return f;
      rig.Frames(1);
    }
    return -1;
  }

  PictureRig rig;
  ScriptedLessons lessons;
};

TEST(TutorialPointerTest, TheTapHandAppearsTapsWhileTheLessonIsOpenAndLeavesAfterTheTap) {
  PointerRig t;
  Profile::Data().Level = 0;
  for (HogWorld* w : {t.rig.world1, t.rig.world2})
    w->SpawnTutorialHintEffect("item4");
  t.rig.Frames(1);
  const auto pointers = t.Pointers("TutorialTapPointer(Clone)");
  ASSERT_EQ(pointers.size(), 2u) << "one pointer in each picture";
  for (SceneObject* p : pointers)
    EXPECT_EQ(PointerRig::Playing(p), "tap_appear");
  // 0 would mean the appearing was skipped and -1 that idle never came; both fail here.
  EXPECT_GT(t.FramesUntil(pointers, "tap_idle"), 0);
  t.rig.Frames(180);
  for (SceneObject* p : pointers) {
    EXPECT_EQ(PointerRig::Playing(p), "tap_idle") << "the lesson is still open";
    EXPECT_TRUE(p->GetComponent<SkeletonAnimation>()->GetCurrent(0)->loop);
  }

  t.lessons.tap = false;
  t.rig.Frames(1);
  for (SceneObject* p : pointers)
    EXPECT_EQ(PointerRig::Playing(p), "tap_dissapear");
  // The raw pointers may dangle once the objects are removed, so the removal is checked through
  // weak handles taken while they still live.
  std::vector<std::weak_ptr<void>> lives;
  for (SceneObject* p : pointers)
    lives.push_back(p->lifetime());
  t.rig.Frames(19);  // 0.3 s of disappearing, and the frame that removes them
  for (const auto& life : lives)
    EXPECT_TRUE(life.expired());
}

TEST(TutorialPointerTest, ALessonDoneEarlyStillShowsTheWholeAppearingAndOneIdleFrame) {
  struct Case {
    const char* name;
    int closeAfterFrames;  // -1: already done when the pointer comes
  };
  for (const Case c : {Case{"done before", -1}, Case{"done while appearing", 5}}) {
    PointerRig t;
    Profile::Data().Level = 0;
    // Closed before the spawn, so the pointer finds its lesson done from the first frame; the
    // other case closes it while the hand is still appearing.
    if (c.closeAfterFrames < 0) t.lessons.tap = false;
    t.rig.world1->SpawnTutorialHintEffect("item4");
    t.rig.Frames(1);
    const auto pointers = t.Pointers("TutorialTapPointer(Clone)");
    ASSERT_EQ(pointers.size(), 1u);
    if (c.closeAfterFrames >= 0) {
      t.rig.Frames(c.closeAfterFrames);
      t.lessons.tap = false;
    }
    ASSERT_GE(t.FramesUntil(pointers, "tap_idle"), 0) << c.name;
    // The first idle frame was seen just above; one frame later the hand must already be leaving.
    t.rig.Frames(1);
    EXPECT_EQ(PointerRig::Playing(pointers[0]), "tap_dissapear") << c.name;
  }
}

TEST(TutorialPointerTest, TheSecondLessonsPointerLoopsItsHintAndGoesAtOnce) {
  PointerRig t;
  Profile::Data().Level = 1;
  t.lessons.tap = false;
  t.lessons.tap2 = true;
  for (HogWorld* w : {t.rig.world1, t.rig.world2})
    w->SpawnTutorialHintEffect("item1");
  t.rig.Frames(1);
  const auto pointers = t.Pointers("TutorialTapPointer2(Clone)");
  ASSERT_EQ(pointers.size(), 2u);
  t.rig.Frames(120);
  for (SceneObject* p : pointers)
    EXPECT_EQ(PointerRig::Playing(p), "hint");
  std::vector<std::weak_ptr<void>> lives;
  for (SceneObject* p : pointers)
    lives.push_back(p->lifetime());
  t.lessons.tap2 = false;
  // A single frame is enough here, where the first lesson's hand still plays its disappearing
  // clip.
  t.rig.Frames(1);
  for (const auto& life : lives)
    EXPECT_TRUE(life.expired()) << "no disappearing for the second lesson";
}

TEST(TutorialPointerTest, TheZoomHandLeavesWhenZoomedAndStartsTheNextLessonInThatFrame) {
  PointerRig t;
  Profile::Data().Level = 1;
  for (HogWorld* w : {t.rig.world1, t.rig.world2})
    w->SpawnTutorialZoomEffect();
  t.rig.Frames(1);
  const auto pointers = t.Pointers("TutorialZoomPointer(Clone)");
  ASSERT_EQ(pointers.size(), 2u);
  for (SceneObject* p : pointers)
    EXPECT_EQ(PointerRig::Playing(p), "zoom_appear");
  ASSERT_GT(t.FramesUntil(pointers, "zoom_hint_idle"), 0);
  t.rig.Frames(100);
  EXPECT_EQ(t.lessons.zoom2Starts, 0);

  t.lessons.zoom = false;
  t.rig.Frames(1);
  EXPECT_EQ(t.lessons.zoom2Starts, 2) << "each picture's pointer starts it, in the same frame";
  for (SceneObject* p : pointers)
    EXPECT_EQ(PointerRig::Playing(p), "zoom_disappear");
  std::vector<std::weak_ptr<void>> lives;
  for (SceneObject* p : pointers)
    lives.push_back(p->lifetime());
  t.rig.Frames(19);
  for (const auto& life : lives)
    EXPECT_TRUE(life.expired());
  // Still 2 after the hands have gone, so the start is made once per pointer and not repeated
  // during the disappearing.
  EXPECT_EQ(t.lessons.zoom2Starts, 2);
}

TEST(TutorialPointerTest, APointerWithoutASkeletonPlayerStays) {
  PointerRig t;
  // Both lessons are closed from the start, which would send a normal pointer away. These objects
  // have no SkeletonAnimation, so they neither leave nor start the next lesson.
  t.lessons.tap = t.lessons.zoom = false;
  SceneObject* tap = SceneObject::Create("Tap");
  tap->AddComponent<TutorialHintManager>();
  SceneObject* zoom = SceneObject::Create("Zoom");
  zoom->AddComponent<TutorialZoomManager>();
  t.rig.Frames(120);
  EXPECT_FALSE(tap->IsDestroyed());
  EXPECT_FALSE(zoom->IsDestroyed());
  EXPECT_EQ(t.lessons.zoom2Starts, 0);
}

}  // namespace
}  // namespace quill
