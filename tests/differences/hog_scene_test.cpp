/*
 * Builds two copies of a small made-up picture, has HogScene::Generate draw the differences
 * between them, and checks the list, both pictures, taps, hints and log. SceneRig fills the level
 * configuration and makes the level current before Generate runs. Tests that compare draws seed
 * Random before building the rig, so that a second run repeats the first. A find reaches the
 * scene's list through ItemPickedEvent once CrossOffFinds has subscribed to it. The last test
 * replays the picture of the day for pairs of players and compares what they get.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/config/data_base.hpp"
#include "app/level/daily_picture.hpp"
#include "app/level/game_options.hpp"
#include "app/profile/profile.hpp"
#include "differences/hog_group.hpp"
#include "differences/hog_scene.hpp"
#include "differences/hog_world.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "support/hog_fixture.hpp"

namespace quill {
namespace {

using test::GroupSpec;
using test::Item;
using test::PictureRig;
using test::ScreenOf;

// The level assembly over both pictures, with the level's configuration made current as the
// level chooser does.
struct SceneRig {
  // levelIndex: which configured level it is (the first two are the lessons).
  explicit SceneRig(const std::vector<GroupSpec>& groups, LevelBaseConfig config,
                    bool pairs = false, int levelIndex = 0) {
    Profile::Initialize();
    // Fills the list up to and including levelIndex with the same configuration, so that index is
    // valid: index 3 makes four equal levels.
    rig.app.dataBase->MetagameConfig_.Levels.assign(static_cast<size_t>(levelIndex) + 1,
                                                    LevelConfig{"Test", config});
    // Needs the levels above to exist already, and has to come before Generate, which works from
    // the current level.
    GameOptions::SetupLevel(levelIndex);
    rig.Pictures(groups);
    rig.Couple();
    scene = SceneObject::Create("Level")->AddComponent<HogScene>();
    // The scene gets both pictures and its mode here, but nothing is drawn until a test calls
    // Generate. That leaves room to subscribe to finds or start a log capture first.
    scene->World = rig.world1;
    scene->World2 = rig.world2;
    scene->Pairs = pairs;
  }
  // What the differences screen does with a find.
  void CrossOffFinds() {
    // Either picture's find crosses off the same list by name. The handler captures this, so the
    // rig must stay where it was built.
    for (HogWorld* w : {rig.world1, rig.world2})
      w->ItemPickedEvent.Add([this](HogGroup* g, Vector2) { scene->CollectUIItem(g->Name()); });
  }
  std::vector<std::string> Ids() const {
    std::vector<std::string> out;
    // A crossed-off entry is null and becomes an empty string, so positions in the result match
    // positions in the scene's list.
    for (const auto& e : scene->UIItems())
      out.push_back(e ? e->ID : "");
    return out;
  }
  PictureRig rig;
  HogScene* scene = nullptr;
};

// The position in required is the difficulty class and the value is how many to draw from it: {0,
// 2, 1} asks none of class 0, two of class 1 and one of class 2. The pairs count matters to the
// tests that run in pair mode.
LevelBaseConfig Config(std::vector<int> required, int pairs = 5,
                       LocationGameType type = LocationGameType::Differences) {
  LevelBaseConfig c;
  c.GameType = type;
  c.RequiredItems = std::move(required);
  c.RequiredPairsItems = pairs;
  return c;
}

// Items of classes 0, 1 and 2 between two elements, spread along x.
std::vector<GroupSpec> ClassPicture() {
  // Two items of class 0, three of class 1 and two of class 2, so {0, 2, 1} leaves a real choice
  // in the upper classes: two out of three and one out of two.
  const std::pair<const char*, int> items[] = {{"a0", 0}, {"b0", 0}, {"a1", 1}, {"b1", 1},
                                               {"c1", 1}, {"a2", 2}, {"b2", 2}};
  std::vector<GroupSpec> groups{test::Element("sky", {-600, 200, 1200, 100})};
  float x = -500;
  for (const auto& [name, difficulty] : items) {
    groups.push_back(Item(name, {x, 0, 40, 40}, difficulty));
    // Items are 40 wide and start 100 apart, so no two overlap and a tap at the centre of one
    // cannot land on its neighbour.
    x += 100;
  }
  groups.push_back(test::Element("ground", {-600, -300, 1200, 100}));
  return groups;
}

TEST(HogSceneTest, RequiredItemsDrawTheDifferencesClassByClass) {
  for (uint32_t seed : {1u, 2u, 3u, 17u, 99u}) {
    // Several seeds are tried because the rules must hold for whichever items happen to be drawn.
    Random::InitState(seed);
    SceneRig s(ClassPicture(), Config({0, 2, 1}));
    s.scene->Generate();
    ASSERT_EQ(s.scene->TotalItems(), 3) << seed;
    const std::vector<std::string> ids = s.Ids();
    ASSERT_EQ(ids.size(), 3u);
    // Drawn class by class upwards, listed in reverse: the class-2 difference first.
    EXPECT_EQ(s.rig.world1->GetItem(ids[0])->Difficulty(), 2) << seed;
    EXPECT_EQ(s.rig.world1->GetItem(ids[1])->Difficulty(), 1) << seed;
    EXPECT_EQ(s.rig.world1->GetItem(ids[2])->Difficulty(), 1) << seed;
    EXPECT_NE(ids[1], ids[2]);

    // Kept as a set, so that each group of the picture can be looked up by name below.
    const std::set<std::string> chosen(ids.begin(), ids.end());
    for (size_t i = 0; i < s.rig.world1->Groups.size(); ++i) {
      HogGroup* g1 = s.rig.world1->Groups[i];
      // Both pictures are built from the same specs, so equal indexes give the two copies of one
      // group.
      HogGroup* g2 = s.rig.world2->Groups[i];
      const std::string& name = g1->Name();
      const bool item = g1->GroupType() == PhotoshopHog::GroupType::Item;
      struct State {
        bool shown1, tappable1, shown2, tappable2;
        bool operator==(const State&) const = default;
      };
      State want{true, false, true, false};  // elements and undrawn items look alike
      // A class with a count of zero is taken out of both pictures altogether, unlike an undrawn
      // item of a class that is in use, which stays visible.
      if (item && g1->Difficulty() == 0) want = {false, false, false, false};
      // A drawn item is visible in the first picture and left out of the second, yet answers taps
      // in both. The rig's default level is a lesson, so the side is fixed.
      if (chosen.count(name)) want = {true, true, false, true};
      const State got{g1->gameObject().activeSelf(), g1->EnableCollision(),
                      g2->gameObject().activeSelf(), g2->EnableCollision()};
      EXPECT_EQ(got, want) << name << " seed " << seed;
    }
  }
}

using test::Changes;

TEST(HogSceneTest, ASeedChoosesTheSameSidesAndTheLessonsKeepTheSecondPicture) {
  // Collects the sides over all seeds, to show at the end that both pictures do get changed.
  std::set<std::string> sides;
  for (uint32_t seed : {1u, 2u, 3u, 17u, 99u}) {
    // One rig (and engine) at a time: each goes before the next is made.
    std::vector<std::string> earlier, lessonIds;
    {
      Random::InitState(seed);
      // Index 2 is the first level after the two lessons, so here the side is drawn as well.
      SceneRig b(ClassPicture(), Config({0, 2, 1}), false, 2);
      b.scene->Generate();
      earlier = Changes(*b.scene);
    }
    {
      Random::InitState(seed);
      // Index 1 is a lesson: same seed, same configuration, but the change must fall on the second
      // picture each time.
      SceneRig lesson(ClassPicture(), Config({0, 2, 1}), false, 1);
      lesson.scene->Generate();
      lessonIds = lesson.Ids();
      for (const auto& e : lesson.scene->UIItems()) {
        EXPECT_EQ(e->Kind, DifferenceKind::Missing) << e->ID;
        EXPECT_EQ(e->Changed, ChangedPicture::Second) << e->ID;
      }
    }
    Random::InitState(seed);
    SceneRig a(ClassPicture(), Config({0, 2, 1}), false, 2);
    a.scene->Generate();
    EXPECT_EQ(Changes(*a.scene), earlier) << seed;
    // The same seed still draws the same items as on a lesson level.
    EXPECT_EQ(a.Ids(), lessonIds) << seed;
    for (const auto& e : a.scene->UIItems()) {
      sides.insert(ToString(e->Changed));
      // Changed says which picture leaves the item out, so the two copies swap roles with it.
      HogGroup* changed =
          (e->Changed == ChangedPicture::First ? a.rig.world1 : a.rig.world2)->GetItem(e->ID);
      HogGroup* kept =
          (e->Changed == ChangedPicture::First ? a.rig.world2 : a.rig.world1)->GetItem(e->ID);
      EXPECT_FALSE(changed->gameObject().activeSelf()) << e->ID << " seed " << seed;
      EXPECT_TRUE(kept->gameObject().activeSelf()) << e->ID << " seed " << seed;
      // The hidden copy must still take taps, or the player could not find the difference in the
      // picture where it is missing.
      EXPECT_TRUE(changed->EnableCollision() && kept->EnableCollision()) << e->ID;
    }
  }
  EXPECT_EQ(sides, (std::set<std::string>{"first", "second"}));
}

// A tap on the item's place in either picture finds it, whichever picture leaves it out, and
// marks it in both.
TEST(HogSceneTest, ATapInEitherPictureFindsADifferenceLeftOutOfEither) {
  for (const ChangedPicture changed : {ChangedPicture::First, ChangedPicture::Second}) {
    for (const int tapped : {1, 2}) {
      // Seeds until the difference is left out of the picture wanted.
      bool seen = false;
      // The side comes from the random sequence and cannot be asked for, so seeds are tried until
      // it falls as wanted. The check after the loop fails if none of the 63 does, which would
      // otherwise pass without testing anything.
      for (uint32_t seed = 1; seed < 64 && !seen; ++seed) {
        Random::InitState(seed);
        // {0, 0, 1} draws a single difference, so one tap empties the list; index 3 is past the
        // lessons, where either side may come up.
        SceneRig s(ClassPicture(), Config({0, 0, 1}), false, 3);
        s.CrossOffFinds();
        s.scene->Generate();
        ASSERT_EQ(s.scene->UIItems().size(), 1u);
        const ItemWorldPair& entry = *s.scene->UIItems()[0];
        if (entry.Changed != changed) continue;
        HogWorld* world = tapped == 1 ? s.rig.world1 : s.rig.world2;
        Camera* camera = tapped == 1 ? s.rig.camera1 : s.rig.camera2;
        // The place is read from the first picture in both cases, since these items do not move;
        // the tapped picture's own camera then turns it into a screen point.
        const Vector2 at = s.rig.world1->GetItem(entry.ID)->WorldRect().center();
        EXPECT_NE(world->PickItemByPosition(ScreenOf(camera, at)), nullptr)
            << ToString(changed) << " tapped in " << tapped;
        // One crossed-off entry remains as one empty string; the list itself does not shrink.
        EXPECT_EQ(s.Ids(), (std::vector<std::string>{""}));
        EXPECT_EQ(s.rig.world1->indexFound, 1);
        EXPECT_EQ(s.rig.world2->indexFound, 1);
        seen = true;
      }
      EXPECT_TRUE(seen) << ToString(changed);
    }
  }
}

// One class-2 item, 40 x 40, whose mask is its left half only: flipped, it is its right half.
std::vector<GroupSpec> HalfItemPicture(DifferenceKinds kinds) {
  std::vector<GroupSpec> groups = ClassPicture();
  for (GroupSpec& g : groups) {
    if (g.name != "a2") continue;
    // Forty rows of 20 filled and 20 empty cells. Because the halves do not overlap, a single
    // point tells the old drawing from the flipped or second one.
    g.mask.assign(40, std::string(20, '#') + std::string(20, '.'));
    // Its second version stands on the other half.
    g.variantMask.assign(40, std::string(20, '.') + std::string(20, '#'));
    // The caller passes a single kind, so a draw of a2 can come out in no other way.
    g.kinds = kinds;
  }
  return groups;
}

struct ChangeCase {
  DifferenceKind kind;
  ChangedPicture changed;
};

// A flipped, moved, recoloured or second-version item answers where and as each picture draws
// it: the picture that keeps it through its old drawing, the changed one through its new one
// only (a recoloured item keeps its shape); either finds it and marks both.
TEST(HogSceneTest, AChangedItemAnswersWhereAndAsEachPictureDrawsIt) {
  const ChangeCase cases[] = {{DifferenceKind::Mirrored, ChangedPicture::First},
                              {DifferenceKind::Mirrored, ChangedPicture::Second},
                              {DifferenceKind::Moved, ChangedPicture::First},
                              {DifferenceKind::Moved, ChangedPicture::Second},
                              {DifferenceKind::Colour, ChangedPicture::First},
                              {DifferenceKind::Colour, ChangedPicture::Second},
                              {DifferenceKind::Variant, ChangedPicture::First},
                              {DifferenceKind::Variant, ChangedPicture::Second}};
  for (const ChangeCase& c : cases) {
    for (const bool tapKept : {false, true}) {
      const std::string label = std::string(ToString(c.kind)) + " in " + ToString(c.changed) +
                                (tapKept ? ", tapped where it is kept" : ", tapped where changed");
      bool seen = false;
      for (uint32_t seed = 1; seed < 64 && !seen; ++seed) {
        Random::InitState(seed);
        SceneRig s(HalfItemPicture(KindBit(c.kind)), Config({0, 0, 1}), false, 2);
        s.scene->Generate();
        const ItemWorldPair& entry = *s.scene->UIItems()[0];
        // Class 2 also holds b2, which has neither the mask nor the kinds, so seeds that draw it
        // or put the change on the other side are passed over.
        if (entry.ID != "a2" || entry.Changed != c.changed) continue;
        seen = true;
        ASSERT_EQ(entry.Kind, c.kind) << label;
        const bool first = c.changed == ChangedPicture::First;
        HogWorld* changedWorld = first ? s.rig.world1 : s.rig.world2;
        HogWorld* keptWorld = first ? s.rig.world2 : s.rig.world1;
        Camera* changedCamera = first ? s.rig.camera1 : s.rig.camera2;
        HogGroup* changed = changedWorld->GetItem("a2");
        HogGroup* kept = keptWorld->GetItem("a2");
        // Unlike a missing item, a changed one stays visible in the picture that changes it.
        EXPECT_TRUE(changed->gameObject().activeSelf()) << label;
        // The kept copy has not been touched, so its rectangle is the item's original place.
        const Rect was = kept->WorldRect();
        // A point of the kept drawing only, and where the changed drawing has it.
        const Vector2 oldOnly{was.x + 10, was.center().y};
        // The item is 40 wide with its halves meeting at 20: x + 10 falls in the left half and x +
        // 30 in the right half.
        Vector2 newOnly{was.x + 30, was.center().y};
        if (c.kind == DifferenceKind::Moved) {
          const Vector3 moved = changed->Position() - kept->Position();
          // A move has to reach kMinMove along at least one axis, so that it can be noticed.
          EXPECT_GE(std::max(std::abs(moved.x), std::abs(moved.y)), HogScene::kMinMove) << label;
          // The mask travels with the item, so the same spot of the drawing is the old point plus
          // the move.
          newOnly = {oldOnly.x + moved.x, oldOnly.y + moved.y};
          EXPECT_EQ(changed->WorldRect().x - was.x, moved.x) << label;
          EXPECT_EQ(changed->WorldRect().y - was.y, moved.y) << label;
        }
        // Recolouring leaves the shape alone, so one point serves for both drawings, and each copy
        // is expected to answer at it.
        if (c.kind == DifferenceKind::Colour) newOnly = oldOnly;
        EXPECT_TRUE(kept->Check(oldOnly)) << label;
        EXPECT_EQ(kept->Check(newOnly), c.kind == DifferenceKind::Colour) << label;
        EXPECT_EQ(changed->Check(oldOnly), c.kind == DifferenceKind::Colour) << label;
        EXPECT_TRUE(changed->Check(newOnly)) << label;
        // A look is drawn instead of the item's own image, in the changed picture only.
        if (HasLook(c.kind)) {
          const std::string look = std::string("a2_") + ToString(c.kind);
          EXPECT_EQ(changed->GetLayer(PhotoshopHog::LayerType::Image)->name(), look) << label;
          EXPECT_TRUE(changed->GetLayer(PhotoshopHog::LayerType::Image)->activeSelf()) << label;
          EXPECT_EQ(kept->GetLayer(PhotoshopHog::LayerType::Image)->name(), "a2_image") << label;
          EXPECT_TRUE(kept->GetLayer(PhotoshopHog::LayerType::Image)->activeSelf()) << label;
          // Each copy carries both images as children and shows one of them, so the unused one
          // must be switched off rather than absent.
          EXPECT_FALSE(kept->gameObject().FindChild(look)->activeSelf()) << label;
          EXPECT_FALSE(changed->gameObject().FindChild("a2_image")->activeSelf()) << label;
        }

        // The hint points at each picture's own drawing.
        s.scene->UseHint();
        const auto pointers = PictureRig::Marks(*changedWorld, "HintPointer");
        ASSERT_EQ(pointers.size(), 1u) << label;
        EXPECT_EQ(pointers[0]->position().x, changed->Position().x) << label;
        EXPECT_EQ(pointers[0]->position().y, changed->Position().y) << label;

        // Subscribed before the taps, so that the find is crossed off the list checked below.
        s.CrossOffFinds();
        if (tapKept) {
          Camera* keptCamera = first ? s.rig.camera2 : s.rig.camera1;
          // The wrong point is tapped first: it must miss and leave the item unfound for the tap
          // that follows. A recoloured item is skipped because both points are the same, and this
          // tap would already find it.
          if (c.kind != DifferenceKind::Colour) {
            EXPECT_EQ(keptWorld->PickItemByPosition(ScreenOf(keptCamera, newOnly)), nullptr)
                << label;
          }
          EXPECT_NE(keptWorld->PickItemByPosition(ScreenOf(keptCamera, oldOnly)), nullptr) << label;
        } else {
          if (c.kind != DifferenceKind::Colour) {
            EXPECT_EQ(changedWorld->PickItemByPosition(ScreenOf(changedCamera, oldOnly)), nullptr)
                << label;
          }
          EXPECT_NE(changedWorld->PickItemByPosition(ScreenOf(changedCamera, newOnly)), nullptr)
              << label;
        }
        EXPECT_EQ(s.Ids(), (std::vector<std::string>{""})) << label;
        // A find in one picture is counted in both.
        EXPECT_EQ(s.rig.world1->indexFound, 1) << label;
        EXPECT_EQ(s.rig.world2->indexFound, 1) << label;
      }
      EXPECT_TRUE(seen) << label;
    }
  }
}

// ClassPicture with kinds: two class-1 items and one class-2 item may be more than missing.
std::vector<GroupSpec> MixPicture() {
  std::vector<GroupSpec> groups = ClassPicture();
  const DifferenceKinds missing = KindBit(DifferenceKind::Missing);
  for (GroupSpec& g : groups) {
    // Together with a2 this makes two items that may be mirrored (a1, a2), two that may be moved
    // (b1, a2) and one that may be recoloured (a2). The mix cases are built around these limits.
    if (g.name == "a1") g.kinds = missing | KindBit(DifferenceKind::Mirrored);
    if (g.name == "b1") g.kinds = missing | KindBit(DifferenceKind::Moved);
    if (g.name == "a2") g.kinds = kEveryKind;
  }
  return groups;
}

LevelBaseConfig MixConfig(const char* kinds) {
  LevelBaseConfig c = Config({0, 2, 1});
  c.Kinds = kinds;
  // The mix is parsed from the same text that is stored beside it, so the two fields agree.
  c.Mix = KindMix::Parse(kinds);
  return c;
}

// Counts the differences by the name of their kind; a kind that was not drawn has no entry. Needs
// a list with nothing crossed off, as it reads each entry without a null check.
std::map<std::string, int> KindTally(const HogScene& scene) {
  std::map<std::string, int> tally;
  for (const auto& e : scene.UIItems())
    ++tally[ToString(e->Kind)];
  return tally;
}

struct MixCase {
  const char* kinds;
  // At least so many of each kind; with three differences in all.
  std::map<std::string, int> least;
  const char* warning;  // nullptr: none
};

// The assembly gives each level its mix of kinds from the items that allow them, keeps the
// classes RequiredItems asks for, and where the picture cannot meet the mix, says so and
// draws the rest as the items allow.
TEST(HogSceneTest, TheLevelsMixOfKindsIsHonoured) {
  // The classes still ask for two of class 1 and one of class 2. So "mirrored=2" can be met only
  // by drawing a1 and a2, with the third difference left open, and "moved=2" needs b1 and a2. The
  // choice of items has to follow the mix, not just the choice of kinds.
  const MixCase cases[] = {
      {"mirrored=1 moved=1 missing=1", {{"mirrored", 1}, {"moved", 1}, {"missing", 1}}, nullptr},
      {"missing=1 moved=2", {{"moved", 2}, {"missing", 1}}, nullptr},
      {"mirrored=2", {{"mirrored", 2}}, nullptr},
      // Only a1 and a2 may be mirrored.
      {"mirrored=3",
       {{"mirrored", 2}},
       "Level Test asks 3 mirrored differences but its items allow 2 in the classes it draws: 1 "
       "drawn as their items allow"},
      // Only a2 may be recoloured.
      {"colour=1 missing=2", {{"colour", 1}, {"missing", 2}}, nullptr},
      // a2 may be moved too, but then nothing is left to recolour: b1 is the move.
      {"moved=1 colour=1 missing=1", {{"moved", 1}, {"colour", 1}, {"missing", 1}}, nullptr},
      {"sparkle=1 moved=1 missing=1",
       {{"moved", 1}, {"missing", 1}},
       "Level Test asks 1 \"sparkle\" differences, a kind this game does not draw"},
  };
  for (const MixCase& c : cases) {
    for (uint32_t seed : {1u, 2u, 3u, 17u, 99u}) {
      SCOPED_TRACE(std::string(c.kinds) + " seed " + std::to_string(seed));
      std::vector<std::string> first;
      {
        // A first run in its own scope, gone before the second rig is built, so that the two can
        // be compared from the same seed.
        Random::InitState(seed);
        SceneRig s(MixPicture(), MixConfig(c.kinds), false, 2);
        s.scene->Generate();
        first = Changes(*s.scene);
      }
      Random::InitState(seed);
      SceneRig s(MixPicture(), MixConfig(c.kinds), false, 2);
      // Started after the rig is built, so the exact line counts below cover the assembly alone.
      LogCapture log;
      s.scene->Generate();
      EXPECT_EQ(Changes(*s.scene), first) << "the same seed draws the same mix";
      ASSERT_EQ(s.scene->TotalItems(), 3);
      // Not const, because looking up a kind that was not drawn inserts a zero, which then fails
      // the comparison as it should.
      std::map<std::string, int> tally = KindTally(*s.scene);
      if (c.warning) {
        EXPECT_TRUE(log.ContainsSubstring(c.warning));
        EXPECT_EQ(log.Lines().size(), 1u);
      } else {
        // The first line is read only when the check fails, and then the log has one, so the index
        // is valid.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
      }
      // What the mix leaves unsaid may come out as any kind its item allows.
      for (const auto& [kind, count] : c.least)
        EXPECT_GE(tally[kind], count) << kind;
      // Whatever the mix, the list keeps its order: the class 2 difference first, then the two of
      // class 1.
      const std::vector<std::string> ids = s.Ids();
      EXPECT_EQ(s.rig.world1->GetItem(ids[0])->Difficulty(), 2);
      EXPECT_EQ(s.rig.world1->GetItem(ids[1])->Difficulty(), 1);
      EXPECT_EQ(s.rig.world1->GetItem(ids[2])->Difficulty(), 1);
      // Even a difference the mix could not place must be of a kind its own item allows.
      for (const auto& e : s.scene->UIItems())
        EXPECT_TRUE(s.rig.world1->GetItem(e->ID)->Kinds() & KindBit(e->Kind)) << e->ID;
    }
  }
}

// The tap lessons of the first two levels are written for items missing from the lower
// picture: a mix there changes nothing, not even which items are drawn.
TEST(HogSceneTest, TheLessonsIgnoreAMix) {
  // Runs the same seed with and without a mix on level index 1 and expects identical changes,
  // which also shows that the ignored mix takes nothing from the random sequence that would alter
  // the draw.
  for (uint32_t seed : {1u, 5u, 42u}) {
    std::vector<std::string> plain;
    {
      Random::InitState(seed);
      SceneRig s(MixPicture(), Config({0, 2, 1}), false, 1);
      s.scene->Generate();
      plain = Changes(*s.scene);
    }
    Random::InitState(seed);
    SceneRig s(MixPicture(), MixConfig("mirrored=2 moved=1"), false, 1);
    LogCapture log;
    s.scene->Generate();
    EXPECT_EQ(Changes(*s.scene), plain) << seed;
    // Each change is text that names the kind and the picture, so this confirms that the plain run
    // itself follows the lesson rule.
    for (const std::string& change : plain)
      EXPECT_NE(change.find(" missing second"), std::string::npos) << change;
    EXPECT_TRUE(log.Lines().empty());
  }
}

TEST(HogSceneTest, AnotherGameTypeIsNotAssembled) {
  SceneRig s(ClassPicture(), Config({0, 2, 1}, 5, LocationGameType::Count));
  LogCapture log;
  s.scene->Generate();
  EXPECT_EQ(log.Count(LogLevel::Error, "Not implemented!"), 1);
  // The total is still the sum of the required counts, 0 + 2 + 1, although the list stays empty.
  EXPECT_EQ(s.scene->TotalItems(), 3);
  EXPECT_TRUE(s.scene->UIItems().empty());
}

TEST(HogSceneTest, TooFewItemsOrAClassWithoutCountAreLoggedAndPlayable) {
  // Class 1 is asked for four but has three, and class 2 has no entry at all. The level must come
  // out with the three it can draw, and the uncounted items hidden.
  SceneRig s(ClassPicture(), Config({0, 4}));
  LogCapture log;
  s.scene->Generate();
  EXPECT_EQ(log.Count(LogLevel::Error, "Level asks 4 items of difficulty 1 but the picture has 3"),
            1);
  EXPECT_TRUE(log.ContainsSubstring("Item a2 of difficulty 2 has no count"));
  EXPECT_EQ(s.scene->TotalItems(), 3);
  EXPECT_FALSE(s.rig.world1->GetItem("a2")->gameObject().activeSelf());
}

// Indexes refer to the scene's list as drawn, before anything is crossed off; they stay valid
// since crossing off keeps positions.
struct HintCase {
  const char* label;
  std::vector<int> found;  // list indexes crossed off first
  int hints;
  std::vector<int> pointed;  // list indexes the hints point at, in order
};

class HogSceneHintTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(HogSceneHintTest, HintsWalkTheUnfoundDifferencesAndWrap) {
  const HintCase& c = GetParam();
  SceneRig s(ClassPicture(), Config({0, 2, 1}));
  s.scene->Generate();
  const std::vector<std::string> ids = s.Ids();
  for (int i : c.found)
    s.scene->CollectUIItem(ids[static_cast<size_t>(i)]);
  for (int h = 0; h < c.hints; ++h) {
    // Each hint goes on from the one before. With entry 0 found, three hints give 1, then 2, then
    // wrap past the found 0 back to 1. With 1 and 2 found, both hints give 0.
    const Vector3 p = s.scene->UseHint();
    const std::string& want = ids[static_cast<size_t>(c.pointed[static_cast<size_t>(h)])];
    EXPECT_EQ(p, s.rig.world1->GetItem(want)->Position()) << "hint " << h;
  }
  const size_t pointers = static_cast<size_t>(c.hints);
  // Every hint leaves a pointer in both pictures. No frames are run, so none of them has played
  // out and gone by now.
  EXPECT_EQ(PictureRig::Marks(*s.rig.world1, "HintPointer").size(), pointers);
  EXPECT_EQ(PictureRig::Marks(*s.rig.world2, "HintPointer").size(), pointers);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HogSceneHintTest,
    ::testing::Values(HintCase{"FirstFoundThenTwoAndAThird", {0}, 3, {1, 2, 1}},
                      HintCase{"NoneFoundWalksAll", {}, 4, {0, 1, 2, 0}},
                      HintCase{"OnlyEarlierLeftWraps", {1, 2}, 2, {0, 0}},
                      HintCase{"MiddleFoundIsSkipped", {1}, 3, {0, 2, 0}}),
    [](const auto& info) { return info.param.label; });

TEST(HogSceneTest, AHintAfterTheLastFindIsAnError) {
  SceneRig s(ClassPicture(), Config({0, 1, 1}));
  s.scene->Generate();
  for (const std::string& id : s.Ids())
    s.scene->CollectUIItem(id);
  LogCapture log;
  // With nothing left, both kinds of hint return a zero position, log an error and place no mark,
  // hence the count of 2 below.
  EXPECT_EQ(s.scene->UseHint(), (Vector3{}));
  EXPECT_EQ(s.scene->UseTutorialHint(), (Vector3{}));
  EXPECT_EQ(log.Count(LogLevel::Error, "No items to hint"), 2);
  EXPECT_TRUE(PictureRig::Marks(*s.rig.world1, "HintPointer").empty());
  EXPECT_TRUE(PictureRig::Marks(*s.rig.world1, "TutorialTap").empty());
}

TEST(HogSceneTest, CrossingOffKeepsIndexesAndRefusesStrangers) {
  SceneRig s(ClassPicture(), Config({0, 2, 1}));
  s.scene->Generate();
  const std::vector<std::string> ids = s.Ids();
  // The return value is null both here and for the refused calls below, so success has to be read
  // from the list and the log.
  EXPECT_EQ(s.scene->CollectUIItem(ids[1]), nullptr);
  EXPECT_EQ(s.Ids(), (std::vector<std::string>{ids[0], "", ids[2]}));
  LogCapture log;
  EXPECT_EQ(s.scene->CollectUIItem(ids[1]), nullptr);
  EXPECT_EQ(s.scene->CollectUIItem("sky"), nullptr);
  // One line for the item already crossed off and one for "sky", which is scenery and was never in
  // the list.
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(s.Ids(), (std::vector<std::string>{ids[0], "", ids[2]}));
  // The last item keeps index 2 because the slot before it is emptied, not removed.
  EXPECT_EQ(s.scene->GetUIItemIndex(ids[2]), 2);
}

TEST(HogSceneTest, WinTakesEveryDifferenceThroughTheFirstPicture) {
  SceneRig s(ClassPicture(), Config({0, 2, 1}));
  // Has to be subscribed before Win, whose finds reach the list through the same event as a
  // player's taps.
  s.CrossOffFinds();
  s.scene->Generate();
  s.scene->Win();
  EXPECT_EQ(s.Ids(), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(s.rig.world1->indexFound, 3);
  // The second picture's count follows, although the finds are made in the first.
  EXPECT_EQ(s.rig.world2->indexFound, 3);
}

TEST(HogSceneTest, PairLocationModeThinsTheItemsAtRandom) {
  struct Case {
    int items, required, left;
  };
  // The pairs count is an upper limit: 8 items with 5 required leave 5, 3 with 5 keep all 3, and 0
  // leaves none.
  for (const Case c : {Case{8, 5, 5}, Case{3, 5, 3}, Case{8, 0, 0}}) {
    std::vector<GroupSpec> groups;
    for (int i = 0; i < c.items; ++i) {
      GroupSpec g = Item("p" + std::to_string(i), {-500.0f + 100 * i, 0, 40, 40});
      g.id = "pair" + std::to_string(i);
      groups.push_back(g);
    }
    SceneRig s(groups, Config({1}, c.required), true);
    s.scene->Generate();
    EXPECT_EQ(s.scene->TotalItems(), c.left) << c.items << "/" << c.required;
    const std::vector<std::string> ids = s.Ids();
    // Random thinning must not list an item twice.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    for (const auto& e : s.scene->UIItems()) {
      // Names and pair identifiers share their number, so cutting the first letter off "p3" leaves
      // "3" and gives "pair3".
      EXPECT_EQ(e->PairID, "pair" + e->ID.substr(1));
      EXPECT_TRUE(s.rig.world1->GetItem(e->ID)->EnableCollision());
      EXPECT_FALSE(s.rig.world2->GetItem(e->ID)->gameObject().activeSelf());
    }
  }
}

TEST(HogSceneTest, PairsAreCrossedOffByTheirIdentifier) {
  std::vector<GroupSpec> groups;
  for (int i = 0; i < 3; ++i) {
    GroupSpec g = Item("p" + std::to_string(i), {-500.0f + 100 * i, 0, 40, 40});
    g.id = "pair" + std::to_string(i);
    groups.push_back(g);
  }
  // Five are required and three exist, so none is thinned out and "pair1" is certain to be in the
  // list.
  SceneRig s(groups, Config({1}, 5), true);
  s.scene->Generate();
  LogCapture log;
  s.scene->CollectUIPair("pair1");
  // The second call finds the entry already crossed off and must log the single error counted
  // below.
  s.scene->CollectUIPair("pair1");
  EXPECT_EQ(log.Count(LogLevel::Error, "Pair not found: <pair1>"), 1);
  // A crossed-off item has no index any more; -1 means not found.
  EXPECT_EQ(s.scene->GetUIItemIndex("p1"), -1);
  EXPECT_NE(s.scene->GetUIItemIndex("p0"), -1);
}

TEST(HogSceneTest, SwitchingIconsAndUnknownNames) {
  SceneRig s(ClassPicture(), Config({0, 2, 1}));
  s.scene->Generate();
  // Switches taps on the first picture's listed items, tested both ways. Nothing is crossed off,
  // so the names from Ids are all usable for lookups.
  s.scene->DisableUIItemsCollision();
  for (const std::string& id : s.Ids())
    EXPECT_FALSE(s.rig.world1->GetItem(id)->EnableCollision()) << id;
  s.scene->EnableUIItemsCollision();
  for (const std::string& id : s.Ids())
    EXPECT_TRUE(s.rig.world1->GetItem(id)->EnableCollision()) << id;

  LogCapture log;
  // Unknown names are refused with a logged error and a null or zero result instead of a crash.
  EXPECT_EQ(s.scene->GetIcon("nothing"), nullptr);
  EXPECT_EQ(s.scene->HintItem("nothing"), (Vector3{}));
  EXPECT_EQ(log.Count(LogLevel::Error, "Icon not found <nothing>"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "Can not hint item <nothing>"), 1);
  const std::string last = s.Ids()[2];
  EXPECT_EQ(s.scene->HintItem(last), s.rig.world1->GetItem(last)->Position());
  // Hinting an item moves the walk to the entry after it. The last of three has index 2, so the
  // next would be 3, which wraps to 0.
  EXPECT_EQ(s.scene->HintItemIndex(), 0) << "past the end wraps";
}

TEST(HogSceneTest, ASecondAssemblyIsReportedAndTakesThePlace) {
  PictureRig rig;
  auto* first = SceneObject::Create("L1")->AddComponent<HogScene>();
  EXPECT_EQ(HogScene::Instance(), first);
  LogCapture log;
  auto* second = SceneObject::Create("L2")->AddComponent<HogScene>();
  EXPECT_EQ(log.Count(LogLevel::Error, "HogScene already exits"), 1);
  // The newer scene becomes the current one even though the clash is logged as an error.
  EXPECT_EQ(HogScene::Instance(), second);
  SceneObject::Destroy(&second->gameObject());
  rig.Frames(1);
  // Once the current scene is destroyed there is none: the first is still in place but does not
  // get the role back.
  EXPECT_EQ(HogScene::Instance(), nullptr);
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// What one player sees on one day. Comparing two of these compares the picture and the order of
// the list as well as its contents.
struct DailyDraw {
  std::string picture;
  std::vector<std::string> differences;
  bool operator==(const DailyDraw&) const = default;
};

// One player's daily on a day: their own progress and random sequence, the date's picture among
// 36 and the differences assembled from it. The player's sequence must go on undisturbed.
DailyDraw PlayDaily(int day, uint32_t playerSeed, int playerLevel) {
  // Gives the player a random sequence of their own, which the daily must neither depend on nor
  // advance.
  Random::InitState(playerSeed);
  SceneRig s(ClassPicture(), Config({1, 2, 1}));
  // Set after the rig is built, because its constructor initialises the profile.
  Profile::Data().Level = playerLevel;
  std::vector<LevelConfig> levels;
  for (int i = 0; i < 36; ++i)
    levels.push_back(LevelConfig{"Picture" + std::to_string(i), Config({1, 2, 1})});
  // Replaces the single level the rig has set up. All 36 ask for the same counts, 1 + 2 + 1, so
  // each daily has four differences.
  s.rig.app.dataBase->MetagameConfig_.Levels = levels;
  // Taken after all the set-up, so that the comparison covers just the choice of the daily and its
  // assembly.
  const Random::State before = Random::GetState();
  GameOptions::SetupDaily(day);
  s.scene->Generate();
  const Random::State after = Random::GetState();
  EXPECT_EQ(before, after) << "the player's sequence moved";
  EXPECT_EQ(GameOptions::DailyDay(), day);
  return {GameOptions::LocationSceneName(), s.Ids()};
}

TEST(HogSceneTest, TheDailyIsTheDatesAloneAndChangesWithTheDate) {
  const int first = DailyPicture::DayOf(DateTime::FromCivil(2027, 1, 1));
  std::vector<DailyDraw> week;
  for (int day = first; day < first + 7; ++day) {
    // The two players differ in both seed and level, so equal draws mean that neither has an
    // influence.
    const DailyDraw a = PlayDaily(day, 11, 0);
    const DailyDraw b = PlayDaily(day, 987654, 20);
    EXPECT_EQ(a, b) << "two players on day " << day;
    EXPECT_EQ(a.differences.size(), 4u);
    week.push_back(a);
  }
  // A repeat here means the same picture with the same differences; the same picture with other
  // differences would pass.
  for (size_t i = 1; i < week.size(); ++i)
    EXPECT_NE(week[i], week[i - 1]) << "day " << i << " repeats the day before";
  std::set<std::string> pictures;
  for (const DailyDraw& d : week)
    pictures.insert(d.picture);
  // Pictures may recur within the week, so four different ones out of seven days are enough.
  EXPECT_GE(pictures.size(), 4u) << "a week of dailies keeps showing the same pictures";
}

}  // namespace
}  // namespace quill
