/*
 * Feeds clip XML to ClipLibrary in two ways and checks both the clips and the log. Parse takes
 * text straight from the test, while Get reads a named set from the asset directory and remembers
 * the outcome. A LogCapture created before the call collects what the loader says, so a good input
 * must leave it empty and a bad part must leave its message. The last test passes loaded clips on
 * to an Animation through AddTo.
 */
#include "platform/engine/anim/clip_library.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/anim/animation.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {
namespace {

TEST(ClipLibraryTest, ReadsCurvesColoursWrapAndEvents) {
  LogCapture log;
  const auto clips = ClipLibrary::Parse(R"(<Clips>
    <Clip name="slide" length="0.5" wrap="loop">
      <Curve path="Knob" property="x">
        <Key time="0" value="-24" curve="linear"/><Key time="0.2" value="24"/>
      </Curve>
      <Curve path="" property="color"><Key time="0" value="#ff000080"/></Curve>
      <Event time="0.2" name="there"/>
    </Clip>
    <Clip name="short"><Curve path="" property="scale"><Key time="0.3" value="2"/></Curve></Clip>
  </Clips>)",
                                        "test.xml");
  // A fatal check, because the clips are dereferenced by index below.
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_TRUE(log.Lines().empty());
  const AnimationClip& slide = *clips[0];
  EXPECT_EQ(slide.name, "slide");
  EXPECT_FLOAT_EQ(slide.length(), 0.5f);
  EXPECT_EQ(slide.wrapMode, WrapMode::Loop);
  ASSERT_NE(slide.GetCurve("Knob", AnimatedProperty::PositionX), nullptr);
  // The key at 0 is -24 and the linear one at 0.2 is 24, so halfway between them, at 0.1, the
  // value is 0.
  EXPECT_FLOAT_EQ(slide.GetCurve("Knob", AnimatedProperty::PositionX)->Evaluate(0.1f), 0);
  ASSERT_NE(slide.GetCurve("", AnimatedProperty::ColorA), nullptr);
  // One color curve in the XML is split into a curve for each channel. The last two hex digits are
  // alpha: 80 is 128, giving 128/255.
  EXPECT_NEAR(slide.GetCurve("", AnimatedProperty::ColorA)->Evaluate(0), 128.0f / 255, 1e-6);
  EXPECT_FLOAT_EQ(slide.GetCurve("", AnimatedProperty::ColorR)->Evaluate(0), 1);
  ASSERT_EQ(slide.events().size(), 1u);
  EXPECT_EQ(slide.events()[0].name, "there");
  EXPECT_FLOAT_EQ(clips[1]->length(), 0.3f) << "without a length a clip lasts to its last key";
  EXPECT_EQ(clips[1]->wrapMode, WrapMode::Once);
}

struct BadCase {
  const char* label;
  const char* xml;
  size_t clips;  // usable clips left
  const char* logged;
};

class ClipLibraryBadTest : public testing::TestWithParam<BadCase> {};

// A fault costs only the smallest part around it: a bad key, curve, length or wrap still leaves
// its clip in the count, while input without a usable root yields no clips. In DuplicateName the
// second "a" and the nameless clip go, so 1 of 3 is left.
TEST_P(ClipLibraryBadTest, BadPartsAreLoggedAndLeftOut) {
  const BadCase& c = GetParam();
  LogCapture log;
  const auto clips = ClipLibrary::Parse(c.xml, "bad.xml");
  EXPECT_EQ(clips.size(), c.clips);
  EXPECT_TRUE(log.ContainsSubstring(c.logged)) << c.logged;
}

// The labels become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ClipLibraryBadTest,
    testing::Values(
        BadCase{"NotXml", "<Clips><Clip", 0, "Clip data bad.xml is not XML"},
        BadCase{"NoClips", "<Skeleton/>", 0, "Clip data bad.xml has no <Clips>"},
        BadCase{"DuplicateName", R"(<Clips><Clip name="a"/><Clip name="a"/><Clip/></Clips>)", 1,
                "clip without a unique name skipped"},
        BadCase{
            "UnknownProperty",
            R"(<Clips><Clip name="a"><Curve property="glow"><Key value="1"/></Curve></Clip></Clips>)",
            1, "unknown property \"glow\" in a skipped"},
        BadCase{
            "KeyWithoutValue",
            R"(<Clips><Clip name="a"><Curve property="x"><Key time="1"/></Curve></Clip></Clips>)",
            1, "key without a value in a"},
        BadCase{
            "BadNumber",
            R"(<Clips><Clip name="a"><Curve property="x"><Key time="nan" value="1"/></Curve></Clip></Clips>)",
            1, "bad number time=\"nan\""},
        BadCase{
            "BadColour",
            R"(<Clips><Clip name="a"><Curve property="color"><Key value="red"/></Curve></Clip></Clips>)",
            1, "bad colour key red in a"},
        BadCase{"BadLength", R"(<Clips><Clip name="a" length="-1"/></Clips>)", 1,
                "bad length of a"},
        BadCase{"UnknownWrap", R"(<Clips><Clip name="a" wrap="bounce"/></Clips>)", 1,
                "unknown wrap \"bounce\" of a; it plays once"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ClipLibraryTest, TheGamesClipSetsLoadAndAMissingSetOrClipIsTold) {
  Device::Reset();
  Device::SetAssetDirectory(QUILLMERE_ASSET_DIR);
  // Sets stay cached across tests in one process. Without this, a set remembered from earlier
  // could be returned without its log line, and the count of one below would fail.
  ClipLibrary::Clear();
  LogCapture log;
  for (const char* set : {"controls", "dialogs"})
    EXPECT_FALSE(ClipLibrary::Get(set).empty()) << set;
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(ClipLibrary::Get("nothing_here").empty());
  EXPECT_TRUE(log.ContainsSubstring("Cannot read clip data"));
  ClipLibrary::Get("nothing_here");
  EXPECT_EQ(log.Lines().size(), 1u) << "a missing set is told once";
  Engine engine;
  auto* player = SceneObject::Create("P")->AddComponent<Animation>();
  // AddTo returns how many clips it added: of the two names asked for one exists, and the unknown
  // one does not stop the other.
  EXPECT_EQ(ClipLibrary::AddTo(*player, "controls", {"switch_on", "no_such_clip"}), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Clip set controls has no clip no_such_clip"));
  EXPECT_NE(player->GetState("switch_on"), nullptr);
  // Nothing chose a current clip, so the one just added has become it.
  EXPECT_EQ(player->clip()->name, "switch_on");
  engine.Shutdown();
  ClipLibrary::Clear();
  Device::Reset();
}

}  // namespace
}  // namespace quill
