/*
 * Plays small skeletons through the engine's tick and checks the pose of their parts together with
 * the order of the events raised. Parse turns XML into data, SetSkeleton builds a scene object for
 * each part, and SetAnimation or AddAnimation puts entries on numbered tracks which advance with
 * each tick. The fixture's Journal writes down start, complete and end events as text, so a whole
 * run can be compared as one list. Separate tests feed Parse with bad input and load the game's
 * own skeletons through the library.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/anim/skeleton_animation.hpp"
#include "platform/engine/anim/skeleton_library.hpp"
#include "platform/engine/anim/skeleton_part.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {
namespace {

// An eighth of a second is exact in binary, so ticks add up to 0.25 and 0.5 without rounding. With
// a step such as 0.1 a key or an end could be reached one tick late.
constexpr float kStep = 0.125f;

// "pulse" loops every half second on the ring's scale; "slide" moves the ring once over a
// quarter second; "flash" tints the dot and swaps its picture.
constexpr const char* kSkeleton = R"(<?xml version="1.0" encoding="utf-8"?>
<Skeleton name="test">
  <Part name="ring" sprite="found_circle" x="1" y="2" order="1"/>
  <Part name="dot" parent="ring" sprite="found_burst" color="#ffffff80"/>
  <Animation name="pulse" duration="0.5">
    <Timeline part="ring" property="scale">
      <Key time="0" value="1" curve="linear"/>
      <Key time="0.25" value="2" curve="linear"/>
      <Key time="0.5" value="1"/>
    </Timeline>
  </Animation>
  <Animation name="slide">
    <Timeline part="ring" property="x">
      <Key time="0" value="0" curve="linear"/>
      <Key time="0.25" value="8"/>
    </Timeline>
  </Animation>
  <Animation name="flash" duration="0.25">
    <Timeline part="dot" property="color"><Key time="0" value="#ff000000" curve="linear"/><Key time="0.25" value="#ff0000ff"/></Timeline>
    <Timeline part="dot" property="sprite"><Key time="0" sprite=""/><Key time="0.125" sprite="found_circle"/></Timeline>
  </Animation>
</Skeleton>
)";

// Turns events into lines such as "start pulse@0", the number being the track. The handlers keep a
// pointer to this object, so it must not be moved or copied away while the skeleton can still
// raise events.
struct Journal {
  std::vector<std::string> lines;
  void Watch(SkeletonAnimation& s) {
    s.StartEvent.Add([this](TrackEntry& e) { Note("start", e); });
    s.CompleteEvent.Add([this](TrackEntry& e) { Note("complete", e); });
    s.EndEvent.Add([this](TrackEntry& e) { Note("end", e); });
  }
  void Note(const char* what, TrackEntry& e) {
    lines.push_back(std::string(what) + " " + e.animationName() + "@" +
                    std::to_string(e.trackIndex));
  }
};

// Members are initialised in the order they are declared, so the engine exists before the object
// and its component are created. SetUp runs after that.
struct SkeletonAnimationTest : ::testing::Test {
  void SetUp() override {
    // Answers each request with no picture, so these tests need no image files. It is set before
    // the skeleton is built, because the parts name sprites from the start; the names can still be
    // checked without a picture.
    SkeletonPart::SetSpriteLoader([](const std::string&) { return SpritePtr{}; });
    skeleton->SetSkeleton(SkeletonData::Parse(kSkeleton, "test"));
    journal.Watch(*skeleton);
  }
  // The loader is static and would outlive the test, so an empty function takes the test's one out
  // again.
  void TearDown() override { SkeletonPart::SetSpriteLoader({}); }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i)
      engine.Tick(kStep);
  }
  Engine engine;
  SceneObject* object = SceneObject::Create("mark");
  SkeletonAnimation* skeleton = object->AddComponent<SkeletonAnimation>();
  Journal journal;
};

// The nesting follows the parent attribute: "ring" has none and hangs on the animated object
// itself, "dot" hangs on the ring. "slide" declares no duration, so its last key at 0.25 decides.
TEST_F(SkeletonAnimationTest, BuildsPartsInTheirRestPose) {
  SceneObject* ring = skeleton->FindPart("ring");
  SceneObject* dot = skeleton->FindPart("dot");
  ASSERT_TRUE(ring && dot);
  EXPECT_EQ(ring->parent(), object);
  EXPECT_EQ(dot->parent(), ring);
  EXPECT_EQ(ring->localPosition(), (Vector3{1, 2, 0}));
  EXPECT_EQ(ring->GetComponent<SkeletonPart>()->spriteName(), "found_circle");
  EXPECT_NEAR(dot->GetComponent<SkeletonPart>()->color.a, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(skeleton->AnimationDuration("slide"), 0.25f) << "until the last key";
}

// A looping entry raises complete at each pass of 0.5 s and stays on its track. Two more ticks
// bring it to 0.25 s of the fourth pass, where the scale key is 2.
TEST_F(SkeletonAnimationTest, LoopCompletesEveryLoopAndNeverEnds) {
  skeleton->SetAnimation(0, "pulse", true);
  Ticks(12);  // 1.5 s: three loops
  const std::vector<std::string> expected{"start pulse@0", "complete pulse@0", "complete pulse@0",
                                          "complete pulse@0"};
  EXPECT_EQ(journal.lines, expected);
  EXPECT_EQ(skeleton->GetCurrent(0)->completedLoops, 3);
  Ticks(2);
  EXPECT_FLOAT_EQ(skeleton->FindPart("ring")->localScale().x, 2) << "a quarter into the loop";
}

TEST_F(SkeletonAnimationTest, OnceCompletesThenEndsAndHoldsItsLastPose) {
  skeleton->SetAnimation(0, "slide", false);
  Ticks(1);
  // Half of the quarter second has gone, so x is halfway from 0 to 8. The curve replaces the rest
  // position of 1 instead of adding to it, which would give 5.
  EXPECT_FLOAT_EQ(skeleton->FindPart("ring")->localPosition().x, 4);
  Ticks(3);
  const std::vector<std::string> expected{"start slide@0", "complete slide@0", "end slide@0"};
  EXPECT_EQ(journal.lines, expected);
  // The finished entry has left the track, and with nothing driving the ring its x stays at 8 and
  // does not fall back to the rest value.
  EXPECT_EQ(skeleton->GetCurrent(0), nullptr);
  EXPECT_FLOAT_EQ(skeleton->FindPart("ring")->localPosition().x, 8);
}

TEST_F(SkeletonAnimationTest, ReplacingAnEntryEndsIt) {
  TrackEntry* first = skeleton->SetAnimation(0, "pulse", true);
  int firstEnds = 0;
  first->EndEvent.Add([&](TrackEntry&) { ++firstEnds; });
  Ticks(1);
  skeleton->SetAnimation(0, "slide", false);
  // No tick lies between the replacement and this check, so the old entry's end is raised inside
  // SetAnimation, before the new start. A replaced entry gets no complete, as it never reached its
  // end.
  EXPECT_EQ(firstEnds, 1);
  const std::vector<std::string> expected{"start pulse@0", "end pulse@0", "start slide@0"};
  EXPECT_EQ(journal.lines, expected);
  EXPECT_EQ(skeleton->GetCurrent(0)->animationName(), "slide");
}

// The found mark's way: when the appear animation ends, its handler sets the rest animation.
TEST_F(SkeletonAnimationTest, AnEndHandlerMaySetTheNextAnimation) {
  // The handler puts a new entry on the very track whose entry is just ending. The player must not
  // clear the track after the handler returns, or "pulse" would be lost.
  skeleton->SetAnimation(0, "slide", false)->EndEvent.AddOnce([this](TrackEntry&) {
    skeleton->SetAnimation(0, "pulse", true);
  });
  // "slide" ends on the second tick, so "pulse" has run at most 0.25 s of its 0.5 s and no
  // complete of its own appears in the list.
  Ticks(4);
  ASSERT_NE(skeleton->GetCurrent(0), nullptr);
  EXPECT_EQ(skeleton->GetCurrent(0)->animationName(), "pulse");
  // The entry's own handler runs before the player's notification, so the new start is told
  // first.
  const std::vector<std::string> expected{"start slide@0", "complete slide@0", "start pulse@0",
                                          "end slide@0"};
  EXPECT_EQ(journal.lines, expected);
}

TEST_F(SkeletonAnimationTest, TracksRunIndependently) {
  skeleton->SetAnimation(0, "pulse", true);
  skeleton->SetAnimation(1, "flash", false);
  SkeletonPart* dot = skeleton->FindPart("dot")->GetComponent<SkeletonPart>();
  Ticks(1);
  EXPECT_EQ(dot->spriteName(), "found_circle");
  // Alpha runs from 0 to 1 over 0.25 s and is half way after one tick. The rest tint has 128/255,
  // about 0.502, so this value can only come from the animation.
  EXPECT_FLOAT_EQ(dot->color.a, 0.5f);
  // "flash" ends on the second tick, "pulse" completes its first loop on the fourth, hence the
  // order below. The dot then keeps the last colour of "flash", not its rest tint.
  Ticks(3);
  const std::vector<std::string> expected{"start pulse@0", "start flash@1", "complete flash@1",
                                          "end flash@1", "complete pulse@0"};
  EXPECT_EQ(journal.lines, expected);
  EXPECT_EQ(skeleton->GetCurrent(1), nullptr);
  EXPECT_EQ(skeleton->GetCurrent(0)->animationName(), "pulse");
  EXPECT_FLOAT_EQ(dot->color.r, 1);
  EXPECT_FLOAT_EQ(dot->color.a, 1);
}

TEST_F(SkeletonAnimationTest, QueuedEntryStartsAfterThePreviousOneAndItsDelay) {
  skeleton->SetAnimation(0, "slide", false);
  skeleton->AddAnimation(0, "pulse", true, 0.25f);
  // "slide" is over after 0.25 s and the queued entry takes its place at once, but the delay
  // counts from there. Until it has passed, GetCurrent returns an entry whose started flag is
  // still false, so a current entry need not be playing.
  Ticks(2);
  EXPECT_EQ(skeleton->GetCurrent(0)->animationName(), "pulse");
  EXPECT_FALSE(skeleton->GetCurrent(0)->started);
  Ticks(2);
  EXPECT_TRUE(skeleton->GetCurrent(0)->started);
  EXPECT_EQ(journal.lines.back(), "start pulse@0");
}

TEST_F(SkeletonAnimationTest, TimeScaleSpeedsEveryTrack) {
  // The scale belongs to the skeleton, not to one entry. At 2, a single tick of 0.125 s advances
  // the track by 0.25 s, the whole of "slide".
  skeleton->timeScale = 2;
  skeleton->SetAnimation(0, "slide", false);
  Ticks(1);
  EXPECT_FLOAT_EQ(skeleton->FindPart("ring")->localPosition().x, 8);
  EXPECT_EQ(skeleton->GetCurrent(0), nullptr);
}

TEST_F(SkeletonAnimationTest, UnknownAnimationIsLoggedAndLeavesTheTrack) {
  skeleton->SetAnimation(0, "pulse", true);
  LogCapture log;
  // The name is looked up before the track is touched, so a failure returns null and "pulse" goes
  // on. Callers that chain onto the result, as the end handler test does, need a name that exists.
  EXPECT_EQ(skeleton->SetAnimation(0, "dance", false), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation not found: dance"));
  EXPECT_EQ(skeleton->GetCurrent(0)->animationName(), "pulse");
}

// A sprite key naming a picture that cannot be had is asked for once, not again on every frame
// the key stays in force (each ask is a file read and an error line).
TEST_F(SkeletonAnimationTest, AMissingPictureIsAskedForOnceWhileItsKeyHolds) {
  std::vector<std::string> asked;
  SkeletonPart::SetSpriteLoader([&](const std::string& name) {
    asked.push_back(name);
    return SpritePtr{};
  });
  skeleton->SetSkeleton(SkeletonData::Parse(R"(<Skeleton name="hold">
    <Part name="dot"/>
    <Animation name="show" duration="1">
      <Timeline part="dot" property="sprite"><Key time="0" sprite="no_such_picture"/></Timeline>
    </Animation>
  </Skeleton>)",
                                            "hold"));
  skeleton->SetAnimation(0, "show", true);
  // Six ticks are 0.75 s of a one second animation, so the key at 0 holds throughout and no loop
  // restarts it. The loader returns null each time, so the lack of a sprite cannot serve as the
  // sign to ask again.
  Ticks(6);
  EXPECT_EQ(asked, std::vector<std::string>{"no_such_picture"});
}

TEST(SkeletonDataTest, BadInputIsLoggedAndSkipped) {
  struct Case {
    const char* xml;
    bool usable;
    const char* logged;
  };
  // Only input without a readable <Skeleton> gives null; other faults drop the bad piece and keep
  // the data. The value 1e30 is a valid float and is still refused, so numbers are checked for
  // size as well as for form.
  const Case cases[] = {
      {"<Skeleton><Part", false, "is not XML"},
      {"<Other/>", false, "has no <Skeleton>"},
      {R"(<Skeleton><Part name="a" x="nan"/></Skeleton>)", true, "bad number x=\"nan\""},
      {R"(<Skeleton><Part name="a"/><Animation name="m"><Timeline part="b" property="x"/></Animation></Skeleton>)",
       true, "timeline for unknown part"},
      {R"(<Skeleton><Part name="a"/><Animation name="m"><Timeline part="a" property="wobble"/></Animation></Skeleton>)",
       true, "unknown property \"wobble\""},
      {R"(<Skeleton><Part name="a"/><Animation name="m"><Timeline part="a" property="x"><Key time="0" value="1e30"/></Timeline></Animation></Skeleton>)",
       true, "bad number value"},
      {R"(<Skeleton><Part name="a" color="#12"/></Skeleton>)", true, "bad colour #12"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case, so a message from an earlier one cannot satisfy the check.
    LogCapture log;
    auto data = SkeletonData::Parse(c.xml, "case.xml");
    EXPECT_EQ(data != nullptr, c.usable) << c.xml;
    EXPECT_TRUE(log.ContainsSubstring(c.logged)) << c.xml;
    EXPECT_TRUE(log.ContainsSubstring("case.xml")) << "the file is named: " << c.xml;
  }
}

// The game's own animations, read through the library from the built assets.
TEST(SkeletonLibraryTest, GameAnimationsLoadWithTheirPictures) {
  Device::Reset();
  Device::SetAssetDirectory(QUILLMERE_ASSET_DIR);
  SkeletonLibrary::Clear();
  struct Case {
    const char* skeleton;
    std::vector<const char*> animations;
  };
  const Case cases[] = {
      {"found_mark", {"yellow_circle_explosion", "yellow_circle_idle", "green_circle_explosion"}},
      {"hint_pointer", {"hint"}},
      {"tap_pointer", {"tap_appear", "tap_idle", "tap_dissapear", "hint"}},
      {"zoom_pointer", {"zoom_appear", "zoom_hint_idle", "zoom_disappear"}},
      {"rabbit", {"Rabbit", "Rabbit_idle"}},
  };
  LogCapture log;
  for (const auto& c : cases) {
    auto data = SkeletonLibrary::Get(c.skeleton);
    ASSERT_NE(data, nullptr) << c.skeleton;
    // Names are matched as written here, so renaming an animation in the assets means changing
    // this table too.
    for (const char* name : c.animations) {
      const SkeletonAnimationData* a = data->FindAnimation(name);
      ASSERT_NE(a, nullptr) << c.skeleton << "/" << name;
      EXPECT_GT(a->duration, 0) << name;
      EXPECT_FALSE(a->curves.empty() && a->sprites.empty()) << name << " moves nothing";
    }
    for (const auto& p : data->parts) {
      if (p.sprite.empty()) continue;  // a joint
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QUILLMERE_ASSET_DIR) / "ui" /
                                          (p.sprite + ".png")))
          << c.skeleton << " part " << p.name << " shows " << p.sprite;
    }
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  // Returns the number of skeletons loaded, the same five as in the table. A skeleton added to the
  // game changes this number.
  EXPECT_EQ(SkeletonLibrary::LoadAll(), 5);
  SkeletonLibrary::Clear();
  Device::Reset();
}

}  // namespace
}  // namespace quill
