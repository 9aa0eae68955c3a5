// A level's mix of kinds as the configuration writes it: kind=count words.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/data_base.hpp"
#include "app/config/kind_mix.hpp"
#include "platform/engine/log.hpp"

namespace quill {
namespace {

// Checks how KindMix::Parse turns words such as "missing=3 moved=1" into ordered counts and a list
// of problems, and what DataBase::LoadFromString makes of such a mix inside a level. The parser
// cases pair a text with the counts kept and at most one problem. The loading cases go through a
// whole XML document and expect a problem to become a single warning that names the level, while
// the level's other settings stay as written.
struct MixCase {
  const char* words;
  std::vector<KindCount> counts;
  // A part of the one problem expected, or nullptr for none.
  const char* problem;
};

TEST(KindMix, ReadsKindCountWordsAndNamesWhatItLeavesOut) {
  // Spaces, tabs and line breaks part the words; a comma does not, so "missing=1,moved=1" is one
  // word whose count is unreadable. A count is a whole number from 0 to 99, and one too long for
  // an integer is reported rather than wrapped round. A zero count keeps its entry. When a kind
  // comes twice the first count stands, and a bad word does not cost the good ones beside it.
  const MixCase cases[] = {
      {"", {}, nullptr},
      {"  \n\t ", {}, nullptr},
      {"missing=3 mirrored=1 moved=1", {{"missing", 3}, {"mirrored", 1}, {"moved", 1}}, nullptr},
      {"\n  moved=2\tmissing=0\n", {{"moved", 2}, {"missing", 0}}, nullptr},
      // Kinds the reader has never heard of are carried by name for the assembly to judge.
      {"colour=2 variant=1", {{"colour", 2}, {"variant", 1}}, nullptr},
      {"missing=99", {{"missing", 99}}, nullptr},
      {"missing", {}, "\"missing\" is not kind=count"},
      {"=2 moved=1", {{"moved", 1}}, "\"=2\" is not kind=count"},
      {"moved=", {}, "\"moved=\" has no count from 0 to 99"},
      {"moved=x", {}, "\"moved=x\" has no count"},
      {"moved=-1", {}, "\"moved=-1\" has no count"},
      {"moved=1.5", {}, "\"moved=1.5\" has no count"},
      {"moved=100", {}, "\"moved=100\" has no count"},
      {"moved=99999999999999999999", {}, "has no count"},
      {"mo<ved=1 missing=4", {{"missing", 4}}, "\"mo<ved=1\" names no kind"},
      {"moved=1 moved=2", {{"moved", 1}}, "\"moved=2\" names its kind a second time"},
      {"missing=1,moved=1", {}, "has no count"},
  };
  for (const MixCase& c : cases) {
    const KindMix mix = KindMix::Parse(c.words);
    // Comparing the vectors checks the order too, which matters because CutTo drops from the end.
    EXPECT_EQ(mix.Counts, c.counts) << c.words;
    if (c.problem) {
      // An ASSERT, because the next line reads the first problem.
      ASSERT_EQ(mix.Problems.size(), 1u) << c.words;
      EXPECT_NE(mix.Problems[0].find(c.problem), std::string::npos) << mix.Problems[0];
    } else {
      // The text after << is evaluated only when the check fails, so Problems[0] is not read from
      // an empty list.
      EXPECT_TRUE(mix.Problems.empty()) << c.words << ": " << mix.Problems[0];
    }
  }
}

TEST(KindMix, CuttingDropsFromTheEnd) {
  KindMix mix = KindMix::Parse("missing=2 mirrored=2 moved=2");
  // The mix names 6, so 3 must go: both of moved, then one of mirrored. A kind cut to nothing
  // loses its entry instead of staying at 0.
  mix.CutTo(3);
  EXPECT_EQ(mix.Counts, (std::vector<KindCount>{{"missing", 2}, {"mirrored", 1}}));
  EXPECT_EQ(mix.Total(), 3);
}

std::string OneLevel(const std::string& kinds, const std::string& bonus) {
  // The required items add up to 0 + 2 + 1 = 3, the number of differences the cases below measure
  // a mix against. The bonus is a whole element or nothing, so an empty one tests a level without
  // TimeBonus.
  return "<MetagameConfig><Levels><LevelConfig><LocationID>Beach</LocationID><Config>"
         "<GameType>Differences</GameType><RequiredItems><int>0</int><int>2</int><int>1</int>"
         "</RequiredItems><Kinds>" +
         kinds + "</Kinds>" + bonus + "</Config></LevelConfig></Levels></MetagameConfig>";
}

// The reader fills each level's mix, keeps what it can of a broken one and says what it left
// out, naming the level; the level itself always stays.
TEST(DataBase, LevelKindsAreReadAndABrokenMixCostsOnlyItsBadWords) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<KindCount> counts;
    float bonus;
    const char* warning;  // nullptr: none
  };
  // In the case of too many, 2 + 2 = 4 exceeds the 3 drawn, so moved falls from 2 to 1. A mix that
  // names fewer than 3, as moved=1 does, draws no warning for that. An infinite bonus is readable
  // as a number, so it is the range check that turns it down.
  const Case cases[] = {
      {"good",
       OneLevel("missing=1 mirrored=1 moved=1", "<TimeBonus>15</TimeBonus>"),
       {{"missing", 1}, {"mirrored", 1}, {"moved", 1}},
       15,
       nullptr},
      {"unknown kind",
       OneLevel("colour=1 missing=2", ""),
       {{"colour", 1}, {"missing", 2}},
       0,
       nullptr},
      {"bad word",
       OneLevel("mirrored=one moved=1", ""),
       {{"moved", 1}},
       0,
       "level 1 (Beach) kinds: \"mirrored=one\" has no count from 0 to 99; left out"},
      {"too many",
       OneLevel("mirrored=2 moved=2", ""),
       {{"mirrored", 2}, {"moved", 1}},
       0,
       "level 1 (Beach) kinds name 4 differences but the level draws 3; the last ones are "
       "dropped"},
      {"negative bonus",
       OneLevel("moved=1", "<TimeBonus>-20</TimeBonus>"),
       {{"moved", 1}},
       0,
       "level 1 (Beach): TimeBonus -20 is not from 0 to 86400; the level gets none"},
      {"endless bonus",
       OneLevel("moved=1", "<TimeBonus>inf</TimeBonus>"),
       {{"moved", 1}},
       0,
       "TimeBonus Infinity is not from 0"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    const MetagameConfig config = DataBase::LoadFromString(c.text, "test.xml");
    ASSERT_EQ(config.Levels.size(), 1u) << c.what;
    const LevelBaseConfig& level = config.Levels[0].Config;
    EXPECT_EQ(level.Mix.Counts, c.counts) << c.what;
    EXPECT_EQ(level.TimeBonus, c.bonus) << c.what;
    // Whatever happens to the mix, the numbers per class stay as the file gives them.
    EXPECT_EQ(level.RequiredItems, (std::vector<int>{0, 2, 1})) << c.what;
    if (c.warning) {
      // Exactly one line: a problem must not be reported twice or bring a second complaint with
      // it.
      ASSERT_EQ(log.Lines().size(), 1u) << c.what;
      EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning) << c.what;
      EXPECT_TRUE(log.ContainsSubstring(c.warning)) << log.Lines()[0].text;
      EXPECT_TRUE(log.ContainsSubstring("Configuration test.xml: ")) << log.Lines()[0].text;
    } else {
      EXPECT_TRUE(log.Lines().empty()) << c.what << ": " << log.Lines()[0].text;
    }
  }
}

}  // namespace
}  // namespace quill
