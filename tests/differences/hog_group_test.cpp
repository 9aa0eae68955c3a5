/*
 * Checks one picture group by itself: which points it claims, how far it is from a point, and how
 * it takes in its layers. The hit tests build a group from a rectangle and a mask, switch its
 * tapping on and probe it with points in the rectangle's own coordinates. For a mask, the point
 * less the lower-left corner is truncated to a column and a row. Several tests also pin the number
 * of log lines, not just their text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "differences/hog_group.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/render/sprite_renderer.hpp"
#include "support/hog_fixture.hpp"

namespace quill {
namespace {

using Collision = PhotoshopHog::CollisionType;
using Layer = PhotoshopHog::LayerType;

struct HogGroupTest : ::testing::Test {
  // A group over x 10..20, y 100..104 (10 x 4 cells); its mask is 10 wide and 3 rows high, so
  // the rectangle's top row lies above the mask.
  HogGroup* MakeThin(Collision collision) {
    test::GroupSpec spec = test::Item("thin", {10, 100, 10, 4});
    spec.collision = collision;
    // The strings run from the top row down, so the last one covers y 100..101 and nothing covers
    // y 103..104.
    spec.mask = {
        "#.........",  // row 2
        "..........",  // row 1
        "#########.",  // row 0
    };
    engine.BeginAwakeBatch();
    HogGroup* g = test::MakeGroup(nullptr, spec);
    engine.EndAwakeBatch();
    // Check answers false for a group that is not tappable, so the hits expected by the tests need
    // this.
    g->EnableCollision(true);
    return g;
  }
  Engine engine;
};

TEST_F(HogGroupTest, RectangleOwnsItsLeftAndBottomEdgesOnly) {
  HogGroup* box = MakeThin(Collision::Box);
  struct Case {
    Vector2 p;
    bool inside;
  };
  // The rectangle is half-open, 10 <= x < 20 and 100 <= y < 104, so two rectangles sharing an edge
  // do not both claim a point on it.
  const Case cases[] = {
      {{10, 100}, true},       // lower-left corner
      {{10, 103.99f}, true},   // left edge near the top
      {{19.99f, 100}, true},   // bottom edge near the right
      {{20, 101}, false},      // right edge
      {{15, 104}, false},      // top edge
      {{9.999f, 101}, false},  // just left
      {{15, 99.999f}, false},  // just below
  };
  for (const Case& c : cases)
    EXPECT_EQ(box->Check(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST_F(HogGroupTest, BoxHitsAnywhereInsidePixelOnlyOnSetCells) {
  HogGroup* box = MakeThin(Collision::Box);
  HogGroup* pixel = MakeThin(Collision::Pixel);
  struct Case {
    Vector2 p;
    bool pixelHit;
  };
  // All points lie in the rectangle, so the two groups can differ only through the mask. For
  // (18.9, 100.1) the offsets 8.9 and 0.1 give column 8 of row 0, which is set.
  const Case cases[] = {
      {{10.5f, 100.5f}, true},   // cell (0, 0)
      {{18.9f, 100.1f}, true},   // cell (8, 0)
      {{19.5f, 100.5f}, false},  // cell (9, 0) is clear
      {{12, 101.5f}, false},     // row 1 is clear
      {{10.2f, 102.2f}, true},   // cell (0, 2)
      {{11.2f, 102.2f}, false},  // cell (1, 2)
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(box->Check(c.p)) << c.p.x << "," << c.p.y;
    EXPECT_EQ(pixel->Check(c.p), c.pixelHit) << c.p.x << "," << c.p.y;
  }
}

// x - left = 9.99 truncates to column 9, inside a 10-wide mask: no report.
TEST_F(HogGroupTest, FractionsTruncateTowardsTheCellBelow) {
  HogGroup* pixel = MakeThin(Collision::Pixel);
  LogCapture log;
  EXPECT_FALSE(pixel->Check({19.99f, 100.5f}));  // column 9 of row 0 is clear
  // Rounding to the nearest cell would turn the offsets 8.99 and 0.99 into column 9 of row 1, a
  // clear cell, and lose this hit.
  EXPECT_TRUE(pixel->Check({18.99f, 100.99f}));  // column 8
  EXPECT_TRUE(log.Lines().empty());
}

// Row 3 lies above the 3-row mask: the last row is tested and a warning names the group. A
// 6-wide mask under a 10-wide rectangle: columns 6..9 test column 5 with a plain message.
TEST_F(HogGroupTest, CellsBeyondTheMaskTestItsLastRowOrColumnAndSaySo) {
  HogGroup* pixel = MakeThin(Collision::Pixel);
  {
    LogCapture log;
    EXPECT_TRUE(pixel->Check({10.5f, 103.5f}));   // row 3 -> row 2, column 0 set
    EXPECT_FALSE(pixel->Check({11.5f, 103.5f}));  // row 3 -> row 2, column 1 clear
    EXPECT_EQ(log.Count(LogLevel::Warning, "3 out of range thin"), 2);
    EXPECT_EQ(log.Lines().size(), 2u);
  }

  test::GroupSpec spec = test::Item("narrow", {0, 0, 10, 2});
  // Only column 5 of row 0 is set, so a hit at column 8 can come only from testing the last column
  // instead.
  spec.mask = {"......", ".....#"};
  engine.BeginAwakeBatch();
  HogGroup* narrow = test::MakeGroup(nullptr, spec);
  engine.EndAwakeBatch();
  narrow->EnableCollision(true);
  LogCapture log;
  EXPECT_TRUE(narrow->Check({8.5f, 0.5f}));   // column 8 -> column 5
  EXPECT_FALSE(narrow->Check({8.5f, 1.5f}));  // column 8 -> column 5 of row 1
  EXPECT_TRUE(narrow->Check({5.5f, 0.5f}));   // column 5 itself, no report
  EXPECT_EQ(log.Count(LogLevel::Message, "8 out of range narrow"), 2);
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(HogGroupTest, OnlyATappableGroupAnswersHiddenOrNot) {
  HogGroup* box = MakeThin(Collision::Box);
  const Vector2 inside{15, 101};
  box->EnableCollision(false);
  EXPECT_FALSE(box->Check(inside));
  box->Hide();
  EXPECT_FALSE(box->gameObject().activeSelf());
  EXPECT_FALSE(box->EnableCollision());
  // Being shown and being tappable are separate states; a difference in the level's second picture
  // is in just this one, hidden but tappable.
  box->EnableCollision(true);
  EXPECT_TRUE(box->Check(inside)) << "a hidden tappable group still answers";
  box->Show();
  EXPECT_TRUE(box->gameObject().activeSelf());
  // Code that wants a shown group to take taps has to enable collision after Show, not before.
  EXPECT_FALSE(box->EnableCollision()) << "Show leaves the group not tappable";
  EXPECT_FALSE(box->Check(inside));
}

TEST_F(HogGroupTest, DistanceIgnoresHiddenAndDisabledGroups) {
  HogGroup* box = MakeThin(Collision::Box);
  float d = 0;
  EXPECT_TRUE(box->GetSquareDistance({15, 110}, d));
  EXPECT_FLOAT_EQ(d, 64.0f);  // centre (15, 102)

  box->EnableCollision(false);
  EXPECT_FALSE(box->GetSquareDistance({15, 110}, d));
  // A refusal writes the largest float instead of leaving d alone, so a search for the smallest
  // distance does not pick the group by a stale value.
  EXPECT_EQ(d, std::numeric_limits<float>::max());

  box->Hide();
  // Unlike Check, the distance wants the group shown as well as tappable.
  box->EnableCollision(true);
  d = 0;
  EXPECT_FALSE(box->GetSquareDistance({15, 110}, d));
  EXPECT_EQ(d, std::numeric_limits<float>::max());
}

TEST_F(HogGroupTest, WithoutCollisionDataNothingHits) {
  test::GroupSpec spec = test::Element("floor", {0, 0, 50, 50});
  spec.collision = Collision::None;
  engine.BeginAwakeBatch();
  HogGroup* g = test::MakeGroup(nullptr, spec);
  engine.EndAwakeBatch();
  // Tapping is on, so the refusals below come from the missing collision data alone.
  g->EnableCollision(true);
  float d = 0;
  EXPECT_FALSE(g->HasCollision());
  EXPECT_FALSE(g->Check({10, 10}));
  EXPECT_FALSE(g->GetSquareDistance({10, 10}, d));
}

TEST_F(HogGroupTest, ABrokenMaskIsLoggedOnceAndNeverHits) {
  struct Case {
    int bits, width;
  };
  // 5 bits at width 10 make 5 / 10 = 0 rows, a width of 0 cannot make any, and 0 bits at width 3
  // make 0 / 3 = 0.
  for (const Case c : {Case{5, 10}, Case{10, 0}, Case{0, 3}}) {
    SceneObject* o = SceneObject::Create("broken");
    auto* g = o->AddComponent<HogGroup>();
    LogCapture log;
    g->SetHitData(Collision::Pixel, BitArrayN(c.bits), c.width, {0, 0, 10, 10});
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.ContainsSubstring("no full row"));
    g->EnableCollision(true);
    EXPECT_FALSE(g->Check({1, 1}));
    // The report belongs to SetHitData; a later Check stays silent, so taps do not flood the log.
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

TEST_F(HogGroupTest, LayersFillTheirSlotsOnceAndTheImageGivesIconAndPosition) {
  engine.BeginAwakeBatch();
  SceneObject* o = SceneObject::Create("cup");
  auto* first = SceneObject::Create("first", o);
  first->SetPosition({30, -20, 0});
  auto sprite = std::make_shared<Sprite>();
  first->AddComponent<SpriteRenderer>()->sprite = sprite;
  auto* second = SceneObject::Create("second", o);
  second->AddComponent<SpriteRenderer>()->sprite = std::make_shared<Sprite>();
  auto* shadow = SceneObject::Create("shadow", o);
  auto* g = o->AddComponent<HogGroup>();
  g->Init(PhotoshopHog::GroupType::Item, 3, 7, "cup");
  LogCapture log;
  g->AddLayer(Layer::Image, first, "cup");
  g->AddLayer(Layer::Shadow, shadow, "cup");
  g->AddLayer(Layer::Image, second, "cup");
  engine.EndAwakeBatch();

  EXPECT_EQ(log.Count(LogLevel::Error, "Duplicate layer in cup"), 1);
  EXPECT_EQ(g->GetLayer(Layer::Image), first);
  EXPECT_EQ(g->GetLayer(Layer::Shadow), shadow);
  EXPECT_EQ(g->GetLayer(Layer::Cover), nullptr);
  EXPECT_EQ(g->Icon(), sprite);
  // The position is that of the image layer; the group's own object was not moved.
  EXPECT_EQ(g->Position(), (Vector3{30, -20, 0}));
  EXPECT_EQ(g->Difficulty(), 3);
  EXPECT_EQ(g->Variant(), 7);
  EXPECT_EQ(g->GroupID(), "cup");
  EXPECT_FALSE(g->EnableCollision());
}

TEST_F(HogGroupTest, AGroupWithoutImageIsReportedByItsKind) {
  struct Case {
    PhotoshopHog::GroupType type;
    LogLevel level;
  };
  for (const Case c : {Case{PhotoshopHog::GroupType::Item, LogLevel::Error},
                       Case{PhotoshopHog::GroupType::Element, LogLevel::Warning}}) {
    LogCapture log;
    engine.BeginAwakeBatch();
    SceneObject* o = SceneObject::Create("bare");
    // Moved off the origin so that the zero position below cannot have come from the object
    // itself.
    o->SetPosition({5, 5, 0});
    auto* g = o->AddComponent<HogGroup>();
    g->Init(c.type, 0, 0, "bare");
    engine.EndAwakeBatch();
    EXPECT_EQ(log.Count(c.level, "bare no layer Image"), 1);
    EXPECT_EQ(g->Position(), (Vector3{0, 0, 0}));
    // Validate reports an Error for either kind; without clearing, the Item case would count 2.
    log.Clear();
    g->Validate();
    EXPECT_EQ(log.Count(LogLevel::Error, "bare no layer Image"), 1);
  }
}

}  // namespace
}  // namespace quill
