/*
 * Builds pairs of pictures from group specs with a rig, taps or picks items in them, and checks
 * what HogWorld answers, counts, marks and announces. A tap goes through Tap, which asks the world
 * for a pick and reports a miss when it gets null, while a Recorder subscribed beforehand collects
 * the events. Taking an item switches its collision off, so taps within one test depend on the
 * taps before them. Tests that expect a find to show in both pictures couple the two worlds after
 * building them. Other tests cover pairs, nearest and visible items, tutorial pointers and camera
 * layers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/profile/profile.hpp"
#include "differences/found_manager.hpp"
#include "differences/hog_group.hpp"
#include "differences/hog_world.hpp"
#include "platform/engine/anim/skeleton_animation.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/time.hpp"
#include "support/hog_fixture.hpp"

namespace quill {
namespace {

using test::Element;
using test::GroupSpec;
using test::Item;
using test::PictureRig;

// Screen (640, 400) is world (0, 0) in both pictures.
constexpr Vector2 kCentre{640, 400};
// One world unit is one screen pixel and y is not flipped, so adding the centre is the whole
// conversion: world (25, 25) becomes screen (665, 425).
Vector2 Screen(Vector2 world) {
  return world + kCentre;
}

// Where a world point lies on the play screen's canvas, 1080 units across the 1280-pixel
// screen with its origin at the centre.
constexpr float kCanvasPerPixel = 1080.0f / 1280.0f;
// Both origins lie at the centre, so scaling is enough: the factor is 0.84375, and world x 200 is
// expected at canvas x 168.75.
void ExpectCanvasAt(Vector2 canvas, Vector2 world) {
  EXPECT_NEAR(canvas.x, world.x * kCanvasPerPixel, 1e-3f) << "canvas x of world " << world.x;
  EXPECT_NEAR(canvas.y, world.y * kCanvasPerPixel, 1e-3f) << "canvas y of world " << world.y;
}

// Collects what one world announces. The handlers keep this object's address, so it must not be
// moved or destroyed while the world can still raise events.
struct Recorder {
  void Listen(HogWorld* world) {
    // Name and position are stored together, so picked and pickedAt match by index unless a test
    // clears just one of them.
    world->ItemPickedEvent.Add([this](HogGroup* g, Vector2 p) {
      picked.push_back(g->Name());
      pickedAt.push_back(p);
    });
    world->PairPickedEvent.Add([this](HogGroup* g, Vector2) { pairs.push_back(g->Name()); });
    world->MissedEvent.Add([this](Vector2 p) { missedAt.push_back(p); });
    world->ItemPickedByNameEvent.Add([this](const std::string& id) { names.push_back(id); });
  }
  std::vector<std::string> picked, pairs, names;
  std::vector<Vector2> pickedAt, missedAt;
};

// The camera controller's use: a pick, else a miss.
HogGroup* Tap(HogWorld* world, Vector2 screen) {
  // A failed pick raises no miss of its own. The tests that expect exactly one miss per failed tap
  // rely on this second call to produce it.
  HogGroup* g = world->PickItemByPosition(screen);
  if (!g) world->MissedTap(screen);
  return g;
}

// The cases share one rig and run in order, because each successful tap changes what the next one
// can hit.
TEST(HogWorldTest, TheGroupDrawnOnTopTakesTheTap) {
  PictureRig rig;
  // "under" spans -50..50, "over" 0..100; the element lies beneath both and is never tappable;
  // "holed" has a clear cell over the element at world (-150, -150).
  GroupSpec holed = Item("holed", {-160, -160, 20, 20});
  // The mask is 20 rows of 20 characters for a 20 x 20 rectangle, one character for each world
  // unit.
  holed.mask = std::vector<std::string>(20, std::string(20, '#'));
  // The strings run from the top row down, so index 9 is row 19 - 9 = 10 from the bottom. World
  // (-150, -150) lies 10 units in from the corner (-160, -160) on both axes, which is this cell.
  holed.mask[9][10] = '.';  // row 10 from the bottom, column 10
  rig.Pictures({Element("floor", {-300, -300, 600, 600}), Item("under", {-50, -50, 100, 100}),
                Item("over", {0, 0, 100, 100}), holed});
  Recorder rec;
  rec.Listen(rig.world1);

  struct Case {
    Vector2 world;
    const char* taken;  // nullptr: a miss
  };
  // The first two cases tap the same point. The order matters: "under" can answer only after
  // "over" has been taken.
  const Case cases[] = {
      {{25, 25}, "over"},       // both overlap: the later group wins
      {{25, 25}, "under"},      // "over" is taken; "under" still answers beneath it
      {{-25, -25}, nullptr},    // both taken: the element beneath is no find
      {{-150, -150}, nullptr},  // the clear cell over the element
      {{-155, -155}, "holed"},  // a set cell
      {{200, 200}, nullptr},    // the element alone
  };
  for (const Case& c : cases) {
    // Only these two lists start afresh for each case. The names list is left to grow, since the
    // check after the loop reads the whole sequence of finds.
    rec.picked.clear();
    rec.missedAt.clear();
    HogGroup* g = Tap(rig.world1, Screen(c.world));
    if (c.taken) {
      // This must stop the test on null, because the lines below dereference the group.
      ASSERT_NE(g, nullptr) << c.taken;
      EXPECT_EQ(g->Name(), c.taken);
      EXPECT_EQ(rec.picked, std::vector<std::string>{c.taken});
      ExpectCanvasAt(rec.pickedAt.back(), c.world);
      // With its collision off a taken item no longer blocks the point, which is how the next case
      // reaches the group beneath.
      EXPECT_FALSE(g->EnableCollision());
      EXPECT_TRUE(rec.missedAt.empty());
    } else {
      EXPECT_EQ(g, nullptr);
      EXPECT_TRUE(rec.picked.empty());
      ASSERT_EQ(rec.missedAt.size(), 1u);
      ExpectCanvasAt(rec.missedAt[0], c.world);
    }
  }
  EXPECT_EQ(rec.names, (std::vector<std::string>{"over", "under", "holed"}));
}

TEST(HogWorldTest, ATappableElementIsNoFind) {
  PictureRig rig;
  rig.Pictures({Element("floor", {-300, -300, 600, 600})});
  // The element is made tappable on purpose, so that the refusal below comes from its being an
  // element and not from the tap failing to hit it.
  rig.world1->Groups[0]->EnableCollision(true);
  EXPECT_EQ(rig.world1->GetHogGroup(Screen({0, 0})), rig.world1->Groups[0]);
  EXPECT_EQ(rig.world1->GetItem(Screen({0, 0})), "floor");
  // Hit testing and picking differ here: both lookups above return the element, while the pick
  // turns it down and leaves the found count at 0.
  EXPECT_EQ(rig.world1->PickItemByPosition(Screen({0, 0})), nullptr);
  EXPECT_EQ(rig.world1->indexFound, 0);
}

// The item is hidden in the second picture and tappable there: a tap on its place in either
// picture marks both, and counts once, in the picture tapped.
TEST(HogWorldTest, AFindInEitherPictureMarksBoth) {
  // Each direction gets its own rig, since a find made in one pass would leave the cup taken for
  // the other.
  for (int tapped : {1, 2}) {
    PictureRig rig;
    // The cup spans 100..140 by 50..90, so its centre is (120, 70). That point serves as the tap
    // and as the expected place of the mark.
    rig.Pictures({Item("cup", {100, 50, 40, 40}), Item("pen", {-200, -100, 30, 30})});
    rig.Couple();
    HogGroup* hidden = rig.world2->GetItem("cup");
    hidden->Hide();
    hidden->EnableCollision(true);
    Recorder rec1, rec2;
    rec1.Listen(rig.world1);
    rec2.Listen(rig.world2);

    HogWorld* world = tapped == 1 ? rig.world1 : rig.world2;
    ASSERT_NE(Tap(world, Screen({120, 70})), nullptr) << "picture " << tapped;
    for (HogWorld* w : {rig.world1, rig.world2}) {
      EXPECT_EQ(w->indexFound, 1);
      const auto marks = PictureRig::Marks(*w, "FoundMark");
      ASSERT_EQ(marks.size(), 1u);
      EXPECT_EQ(marks[0]->position(), (Vector3{120, 70, 0}));
      EXPECT_EQ(marks[0]->layer(), w->gameObject().layer()) << "only this picture's camera";
      EXPECT_FALSE(w->GetItem("cup")->EnableCollision());
    }
    const Recorder& tappedRec = tapped == 1 ? rec1 : rec2;
    const Recorder& otherRec = tapped == 1 ? rec2 : rec1;
    EXPECT_EQ(tappedRec.picked, std::vector<std::string>{"cup"});
    EXPECT_TRUE(otherRec.picked.empty());
    EXPECT_TRUE(otherRec.names.empty()) << "the counterpart's take does not echo";

    // A second tap on the same place, in either picture, is a miss.
    EXPECT_EQ(Tap(rig.world1, Screen({120, 70})), nullptr);
    EXPECT_EQ(Tap(rig.world2, Screen({120, 70})), nullptr);
    EXPECT_EQ(rec1.missedAt.size() + rec2.missedAt.size(), 2u);
  }
}

// In this mode a pick raises PairPickedEvent alone. The item stays tappable and uncounted, so it
// can be picked again.
TEST(HogWorldTest, PairsModeOnlyTellsOfThePick) {
  PictureRig rig;
  rig.Pictures({Item("cup", {100, 50, 40, 40})}, [](HogWorld& w) { w.PairsMode = true; });
  Recorder rec;
  rec.Listen(rig.world1);
  HogGroup* g = Tap(rig.world1, Screen({110, 60}));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(rec.pairs, std::vector<std::string>{"cup"});
  EXPECT_TRUE(rec.picked.empty());
  EXPECT_TRUE(rec.names.empty());
  EXPECT_EQ(rig.world1->indexFound, 0);
  EXPECT_TRUE(g->EnableCollision());
}

TEST(HogWorldTest, ASixthFindIsTakenButNotMarked) {
  PictureRig rig;
  std::vector<GroupSpec> groups;
  // The items are 50 wide and start 100 apart, from x -300 to 200, so none overlap.
  for (int i = 0; i < 6; ++i)
    groups.push_back(Item("item" + std::to_string(i), {-300.0f + 100 * i, 0, 50, 50}));
  rig.Pictures(groups);
  Recorder rec;
  rec.Listen(rig.world1);
  for (int i = 0; i < 6; ++i)
    rig.world1->PickItemByID("item" + std::to_string(i));
  // The count and the marks stop at five, yet the pick event and the loss of collision still
  // happen for the sixth item.
  EXPECT_EQ(rig.world1->indexFound, 5);
  EXPECT_EQ(PictureRig::Marks(*rig.world1, "FoundMark").size(), 5u);
  EXPECT_EQ(rec.picked.size(), 6u);
  EXPECT_FALSE(rig.world1->GetItem("item5")->EnableCollision());
  // By identifier the position is in screen pixels: item5's centre (225, 25).
  EXPECT_EQ(rec.pickedAt.back(), Screen({225, 25}));
}

// Marks at x = 30, -10 and 5 turn over left to right: -10 after half the 0.5 s appear
// animation and 0.125 s, then 5, then 30, with find sounds 0, 1, 2 from both pictures at once.
TEST(HogWorldTest, TheCelebrationTurnsTheMarksOverLeftToRight) {
  PictureRig rig;
  // The centres are 20 + 10 = 30, -20 + 10 = -10 and -5 + 10 = 5. The items are listed out of
  // order, and "c" sits higher than the others, so only sorting by x gives the expected sequence.
  rig.Pictures(
      {Item("a", {20, 0, 20, 20}), Item("b", {-20, 0, 20, 20}), Item("c", {-5, 40, 20, 20})});
  rig.Couple();
  for (const char* id : {"a", "b", "c"})
    rig.world1->PickItemByID(id);
  rig.Frames(1);
  // Drops whatever the picks themselves played, so that the records below hold the celebration's
  // sounds alone.
  rig.audio.ClearRecords();
  const double start = Time::unscaledTimeAsDouble();

  // Both worlds start with no frame between them. The exact equality of the paired sound times
  // below depends on it.
  rig.world1->BeforeWinHandler();
  rig.world2->BeforeWinHandler();
  for (HogWorld* w : {rig.world1, rig.world2}) {
    struct Want {
      float x, delay;
    };
    // Each delay is 0.25 + 0.125 times the mark's place from the left, counted from 1: 0.375, 0.5
    // and 0.625.
    const Want wants[] = {{-10, 0.375f}, {5, 0.5f}, {30, 0.625f}};
    for (const Want& want : wants) {
      // Without this flag a mark missing from the expected x would leave the loop with nothing
      // checked and the test would pass.
      bool seen = false;
      for (SceneObject* m : PictureRig::Marks(*w, "FoundMark")) {
        if (m->position().x != want.x) continue;
        seen = true;
        EXPECT_FLOAT_EQ(m->GetComponent<FoundManager>()->TimeDelay, want.delay) << want.x;
      }
      EXPECT_TRUE(seen) << want.x;
    }
  }

  rig.Frames(60);
  std::vector<std::pair<std::string, double>> plays;
  for (const auto& r : rig.audio.Records()) {
    if (r.action == SilentAudioDevice::Action::Play) plays.emplace_back(r.clip, r.time - start);
  }
  // Three marks in each of two pictures give six sounds.
  ASSERT_EQ(plays.size(), 6u);
  const char* order[] = {"item1", "item1", "item2", "item2", "item3", "item3"};
  for (size_t i = 0; i < plays.size(); ++i) {
    EXPECT_EQ(plays[i].first, order[i]) << i;
    if (i % 2) {
      EXPECT_EQ(plays[i].second, plays[i - 1].second) << "both pictures at once";
    }
  }
  EXPECT_LT(plays[0].second, plays[2].second);
  // Sounds start on frame boundaries. At 60 frames a second 0.125 s is 7.5 frames, so the measured
  // gap is 7 or 8 frames, and a tolerance of one frame covers both.
  EXPECT_NEAR(plays[2].second - plays[0].second, 0.125, 1.0 / 60 + 1e-6);
}

TEST(HogWorldTest, UnknownNamesAreLoggedAndStopTheCall) {
  PictureRig rig;
  rig.Pictures({Item("cup", {100, 50, 40, 40})});
  Recorder rec;
  rec.Listen(rig.world1);
  LogCapture log;
  EXPECT_EQ(rig.world1->GetItem(std::string("saucer")), nullptr);
  rig.world1->PickItemByID("saucer");
  rig.world1->PickDoubleItemByIDHandler("saucer");
  rig.world1->EnableCollision("saucer");
  EXPECT_EQ(rig.world1->SpawnHintEffect("saucer"), (Vector3{}));
  // One line for each of the five calls above. TryGetItem and HasItem come after this count, so it
  // does not cover them.
  EXPECT_EQ(log.Count(LogLevel::Error, "No item <saucer> in World"), 5);
  EXPECT_TRUE(rec.picked.empty());
  EXPECT_TRUE(rec.names.empty());
  EXPECT_EQ(rig.world1->indexFound, 0);
  HogGroup* found = nullptr;
  EXPECT_FALSE(rig.world1->TryGetItem("saucer", found));
  EXPECT_TRUE(rig.world1->HasItem("cup"));
}

TEST(HogWorldTest, PairIndexTakesTwoPerIdAndReportsTheRest) {
  PictureRig rig;
  GroupSpec a1 = Item("a1", {0, 0, 10, 10}), a2 = Item("a2", {20, 0, 10, 10}),
            a3 = Item("a3", {40, 0, 10, 10}), b = Item("b", {60, 0, 10, 10}),
            c = Item("c", {80, 0, 10, 10});
  // Three items share one id to overfill the two places an entry has.
  a1.id = a2.id = a3.id = "a";
  b.id = "";
  // The capture must exist before the pictures are built, because the index is filled and its
  // errors are logged during building.
  LogCapture log;
  rig.Pictures({a1, a2, a3, b, c, Element("floor", {0, 0, 5, 5})},
               [](HogWorld& w) { w.Pairs = true; });
  EXPECT_EQ(log.Count(LogLevel::Error, "Group ID is null <b>"), 2);  // once per picture
  EXPECT_EQ(log.Count(LogLevel::Error, "Group2 is not null <a2>"), 2);
  const auto& pairs = rig.world1->PairDictionary();
  // Only "a" and "c" have entries; "b" and the floor element add none.
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs.at("a").Group1->Name(), "a1");
  // The third item replaces the second: "a3" ends up in Group2, and the logged error names "a2",
  // the group that was displaced.
  EXPECT_EQ(pairs.at("a").Group2->Name(), "a3");
  EXPECT_EQ(pairs.at("c").Group1->Name(), "c");
  // An id with a single item keeps an entry whose Group2 is null, so users of the dictionary must
  // check it.
  EXPECT_EQ(pairs.at("c").Group2, nullptr);
}

TEST(HogWorldTest, NearestGroupSkipsHiddenOnesAndPrefersTheLaterOnATie) {
  PictureRig rig;
  rig.Pictures({Item("left", {-60, -10, 20, 20}), Item("right", {40, -10, 20, 20}),
                Item("far", {300, 0, 10, 10})});
  // (0, 0) is 50 from both centres.
  EXPECT_EQ(rig.world1->GetNearestHogGroup(Screen({0, 0}))->Name(), "right");
  // One unit to the left breaks the tie: the left centre is 49 away and the right one 51.
  EXPECT_EQ(rig.world1->GetNearestHogGroup(Screen({-1, 0}))->Name(), "left");
  rig.world1->GetItem("right")->Hide();
  // Collision is switched on after hiding, so it is being hidden that rules the group out, not a
  // lack of collision.
  rig.world1->EnableCollision("right");
  // The point is 10 from the hidden "right", 110 from "left" and about 245 from "far", so "left"
  // is the nearest one still shown.
  EXPECT_EQ(rig.world1->GetNearestHogGroup(Screen({60, 0}))->Name(), "left");
}

TEST(HogWorldTest, AnItemOnTheViewportsEdgeIsVisible) {
  PictureRig rig;
  // Centres at world x -640 and 640 are the screen's left and right edges.
  rig.Pictures({Item("leftEdge", {-650, -10, 20, 20}), Item("rightEdge", {630, -10, 20, 20}),
                Item("outside", {-652, -10, 20, 20}), Item("inside", {0, 0, 20, 20})});
  struct Case {
    const char* id;
    bool visible;
  };
  // The centre decides, not the rectangle. "outside" reaches in to x -632, but its centre is at
  // -642, two units past the left edge, so it counts as not visible.
  for (const Case c : {Case{"leftEdge", true}, Case{"rightEdge", true}, Case{"outside", false},
                       Case{"inside", true}})
    EXPECT_EQ(rig.world1->IsVisibleObject(c.id), c.visible) << c.id;
  ExpectCanvasAt(rig.world1->GetItemCanvasPosition("inside"), {10, 10});
}

TEST(HogWorldTest, TheTutorialTapPointerSitsBelowTheItemOnlyOnTheFirstLevel) {
  struct Case {
    int level;
    Vector3 at;
    const char* pointer;
  };
  // The centre of item4 is (100, 10). On level 0 the pointer is offset from it by (10, -80); on
  // the later levels it sits on the centre itself.
  const Case cases[] = {{0, {110, -70, 0}, "TutorialTapPointer(Clone)"},
                        {1, {100, 10, 0}, "TutorialTapPointer2(Clone)"},
                        {4, {100, 10, 0}, "TutorialTapPointer2(Clone)"}};
  for (const Case& c : cases) {
    PictureRig rig;
    Profile::Initialize();
    // The level reaches the world through the shared profile and not as an argument, so it has to
    // be set before the hint is spawned.
    Profile::Data().Level = c.level;
    rig.Pictures({Item("item4", {90, 0, 20, 20}), Item("item1", {-10, -10, 20, 20})});
    EXPECT_EQ(rig.world1->SpawnTutorialHintEffect("item4"), c.at) << c.level;
    // Marks matches part of a name, so one query finds either pointer and would also show a second
    // one placed by mistake.
    const auto placed = PictureRig::Marks(*rig.world1, "TutorialTap");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->name(), c.pointer);
    EXPECT_EQ(placed[0]->position(), c.at);
    // The zoom hint's position is the same for all three levels, unlike the tap pointer's.
    EXPECT_EQ(rig.world1->SpawnTutorialZoomEffect(), (Vector3{70, -70, 0}));
  }
}

// Each picture is drawn by the camera it is shown through, and by no other: the play screen's
// cameras and the picture scene's layers agree.
TEST(HogWorldTest, EachPictureIsDrawnByItsOwnCameraOnly) {
  PictureRig rig;
  rig.Pictures({Item("lamp", {0, 0, 10, 10})});
  // Compares the camera's layers with the layer of the world's object, so a change to either side
  // alone makes the checks below fail.
  const auto sees = [](const Camera* camera, const HogWorld* world) {
    return camera->SeesLayer(world->gameObject().layer());
  };
  EXPECT_TRUE(sees(rig.world1->CameraWorld, rig.world1));
  EXPECT_TRUE(sees(rig.world2->CameraWorld, rig.world2));
  EXPECT_FALSE(sees(rig.world1->CameraWorld, rig.world2));
  EXPECT_FALSE(sees(rig.world2->CameraWorld, rig.world1));
  // Seeing the right layer is not enough: a camera on an inactive object draws nothing.
  EXPECT_TRUE(rig.world2->CameraWorld->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace quill
