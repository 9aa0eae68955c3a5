// Fair pictures: every shipped level, as imported, shows each item clearly against what lies
// beneath it, large enough to find with a finger and alone in its tap area; and small fixture
// pictures that break one rule each are refused with the items' names.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "colour_vision.hpp"
#include "differences/level_file.hpp"
#include "differences/photoshop_hog.hpp"
#include "fair_picture_check.hpp"
#include "hog_exporter.hpp"
#include "hog_importer.hpp"

namespace {

namespace fs = std::filesystem;
using quill::LevelFile;
using quill::PhotoshopHog;

// Runs while the tests are being registered, before any test body. The error code turns an
// unreadable directory into an empty list instead of an exception.
std::vector<std::string> ShippedLevels() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry :
       fs::directory_iterator(fs::path(QUILLMERE_SOURCE_DIR) / "assets/levels", ec)) {
    if (entry.path().extension() == ".svg") names.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified; sorting keeps the order of the tests the same on every
  // machine.
  std::sort(names.begin(), names.end());
  return names;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

class FairPictures : public ::testing::TestWithParam<std::string> {};

// Names come from the SVG sources but the check opens the imported level, so a source without its
// import is still tested rather than skipped.
TEST_P(FairPictures, EveryItemIsVisibleLargeAndAloneInItsTapArea) {
  const fs::path level =
      fs::path(QUILLMERE_ASSET_DIR) / "levels" / GetParam() / (GetParam() + LevelFile::Extension);
  const std::vector<std::string> problems = FairPictureCheck::CheckFile(level, {});
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// The file stem is used unchanged as the test name, so a level's name may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shipped, FairPictures, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

// A moved item goes at most 96 px; one larger than that both ways would still cover its old
// place, so the check refuses it by name, and only when it allows moved.
TEST(FairPictureMove, AnItemTooLargeToClearItsPlaceMayNotBeMoved) {
  struct Case {
    int width, height;
    quill::DifferenceKinds kinds;
    bool refused;
  };
  const quill::DifferenceKinds moved = quill::KindBit(quill::DifferenceKind::Moved);
  const Case cases[] = {{120, 100, moved | quill::kOnlyMissing, true},
                        {97, 97, moved, true},
                        {96, 140, moved, false},
                        {140, 60, moved, false},
                        {120, 100, quill::kOnlyMissing, false}};
  for (const Case& c : cases) {
    FairItemFigures f;
    f.Name = "vase";
    f.InkX = 10;
    f.InkY = 20;
    f.InkWidth = c.width;
    f.InkHeight = c.height;
    f.InkPixels = f.VisiblePixels = c.width * c.height;
    f.Tappable = true;
    f.Kinds = c.kinds;
    const std::vector<std::string> lines = FairPictureCheck::Problems({f}, {}, {});
    const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
    if (c.refused) {
      ASSERT_EQ(lines.size(), 1u) << size;
      EXPECT_EQ(lines[0], "item \"vase\" at x 10, y 20 may be moved but is " + size +
                              " px: a move of at most 96 px would leave it over its old place; "
                              "allow moved only for items at most 96 px across or high");
    } else {
      EXPECT_TRUE(lines.empty()) << size;
    }
  }
}

// A change in lightness alone must be large to count: grey 0x80 against 0xa0 stays hidden, while
// black on white passes even at half weight. Red on slate passes because its hue differs too.
TEST(FairPictureDistance, CountsColourInFullAndLightnessAtHalf) {
  struct Case {
    const char* Name;
    unsigned char A[3], B[3];
    bool Visible;
  };
  const FairPictureRules rules;
  const Case cases[] = {
      {"red on slate", {0x4f, 0x73, 0x99}, {0xe5, 0x39, 0x35}, true},
      {"dark brown on cream", {0xff, 0xf4, 0xdc}, {0x5b, 0x3a, 0x22}, true},
      {"black on white", {0, 0, 0}, {255, 255, 255}, true},
      {"a lighter shade of slate", {0x4f, 0x73, 0x99}, {0x70, 0x94, 0xbb}, false},
      {"grey one step lighter", {0x80, 0x80, 0x80}, {0xa0, 0xa0, 0xa0}, false},
      {"the same colour", {0x4f, 0x73, 0x99}, {0x4f, 0x73, 0x99}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const double d = FairPictureCheck::ColourDistance(c.A, c.B);
    // The distance must not depend on which colour is the item and which the background.
    EXPECT_DOUBLE_EQ(d, FairPictureCheck::ColourDistance(c.B, c.A));
    EXPECT_EQ(d > rules.MinDistance, c.Visible) << "distance " << d;
  }
}

// Each simulated dichromacy confuses a pair of colours a player with normal colour vision tells
// apart at a glance, and keeps white, black and grey as they are.
TEST(FairPictureDistance, EachColourVisionDeficiencyConfusesItsOwnPair) {
  struct Case {
    Vision Deficiency;
    unsigned char A[3], B[3];
  };
  const Case cases[] = {{Vision::Protanopia, {0xd3, 0x4a, 0x3a}, {0x44, 0x66, 0x33}},
                        {Vision::Deuteranopia, {0xd3, 0x4a, 0x3a}, {0x6a, 0x8e, 0x2a}},
                        {Vision::Tritanopia, {0x3a, 0x7b, 0xd5}, {0x44, 0x88, 0x99}}};
  const FairPictureRules rules;
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.Deficiency));
    unsigned char a[3], b[3];
    SeenAs(Vision::Normal, c.A, a);
    SeenAs(Vision::Normal, c.B, b);
    EXPECT_GT(FairPictureCheck::ColourDistance(a, b), 3 * rules.MinDistance);
    SeenAs(c.Deficiency, c.A, a);
    SeenAs(c.Deficiency, c.B, b);
    EXPECT_LT(FairPictureCheck::ColourDistance(a, b), rules.MinDistance);
    for (const unsigned char grey : {0, 128, 255}) {
      const unsigned char g[3] = {grey, grey, grey};
      unsigned char seen[3];
      SeenAs(c.Deficiency, g, seen);
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(seen[k], grey, 1) << int(grey);
    }
  }
}

// Each line begins with prefix and holds all of its fragments, and no line names a fair item.
void ExpectLines(const std::vector<std::string>& lines, const std::string& prefix,
                 const std::vector<std::vector<std::string>>& expected,
                 const std::vector<std::string>& fair) {
  ASSERT_EQ(lines.size(), expected.size()) << Joined(lines);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[i].rfind(prefix, 0), 0u) << lines[i];
    for (const std::string& fragment : expected[i])
      EXPECT_NE(lines[i].find(fragment), std::string::npos)
          << "\"" << fragment << "\" missing in: " << lines[i];
  }
  for (const std::string& name : fair)
    EXPECT_EQ(Joined(lines).find("\"" + name + "\""), std::string::npos) << Joined(lines);
}

// Each fixture breaks one rule with some of its items and keeps it with the others.
class UnfairFixtures : public ::testing::Test {
 protected:
  // The fixture exported into a folder of its own.
  static fs::path Export(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("quillmere_fair_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string problem;
    const fs::path svg = fs::path(QUILLMERE_SOURCE_DIR) / "tests/support/levels" / (name + ".svg");
    EXPECT_TRUE(HogExporter::Export(svg, dir, problem, {160, 100})) << problem;
    return dir;
  }
  static fs::path Import(const std::string& name) {
    const fs::path dir = Export(name);
    std::string problem;
    const fs::path level = dir / (name + LevelFile::Extension);
    EXPECT_TRUE(HogImporter::ImportFile(dir / (name + ".xml"), level, {}, problem)) << problem;
    return level;
  }
};

TEST_F(UnfairFixtures, AreRefusedWithTheItemsInProblemAndTheirFigures) {
  struct Case {
    const char* Fixture;
    // Each expected line holds all of its fragments.
    std::vector<std::vector<std::string>> Lines;
    std::vector<std::string> Fair;  // items no line may name
  };
  const std::vector<Case> cases = {
      {"FairBrightness",
       {{"item \"ghost\"", "hardly differs", "0% of its", "mostly in brightness"}},
       {"kite"}},
      {"FairOverlap", {{"items \"cup\" and \"saucer\"", "tap areas overlap over"}}, {"star"}},
      {"FairSmall",
       {{"item \"bead\"", "is 14 x 14 px before the tap margin", "24 x 24"}},
       {"drum"}},
      // Visibility counts the drawn line, not the background inside its mask.
      {"FairThinArt", {}, {"wire", "button"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fixture);
    const fs::path level = Import(c.Fixture);
    ExpectLines(FairPictureCheck::CheckFile(level, {}), level.string() + ": ", c.Lines, c.Fair);
    fs::remove_all(level.parent_path());
  }
}

// A colour change, a second version or a flip that a player could miss is refused at import,
// one line an item naming it, its figures and what to change; the items that pass are named in
// no line, and the same picture without them imports (so the check, not the art, refused it).
TEST_F(UnfairFixtures, ChangesThatKeepTheItemAreRefusedAtImportWhenTheyHardlyShow) {
  struct Case {
    const char* Fixture;
    std::vector<std::vector<std::string>> Lines;
    std::vector<std::string> Fair;
  };
  const std::vector<Case> cases = {
      {"FairColour",
       {{"item \"cloud\"", "its colour change hardly shows to a player: 0% of its",
         "a grey or pale item"},
        {"item \"rose\"", "its colour change hardly shows to a player with protanopia",
         "protanopia: 0% of its", "(with normal colour vision 97%)",
         "best of the hue turns tried"}},
       {"kite"}},
      {"FairVariant",
       {{"item \"box\"", "its second version (data-variant) differs visibly over only",
         "change at least 24 x 24 px"}},
       {"clock"}},
      {"FairSymmetric",
       {{"item \"vase\"", "is (nearly) symmetric left to right", "leave mirrored out"}},
       {"jug"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fixture);
    const fs::path dir = Export(c.Fixture);
    std::string problem;
    const fs::path description = dir / (c.Fixture + std::string(".xml"));
    const fs::path level = dir / (c.Fixture + std::string(LevelFile::Extension));
    EXPECT_FALSE(HogImporter::ImportFile(description, level, {}, problem));
    EXPECT_FALSE(fs::exists(level));
    std::vector<std::string> lines;
    for (std::size_t at = 0; at <= problem.size();) {
      const std::size_t end = std::min(problem.find('\n', at), problem.size());
      lines.push_back(problem.substr(at, end - at));
      at = end + 1;
    }
    ExpectLines(lines, description.string() + ": ", c.Lines, c.Fair);

    // The items that pass import alone and hold their look.
    PhotoshopHog kept = PhotoshopHog::Load(description).value();
    std::erase_if(kept.Groups, [&](const PhotoshopHog::Group& g) {
      return g.GroupType == PhotoshopHog::GroupType::Item &&
             std::find(c.Fair.begin(), c.Fair.end(), g.Name) == c.Fair.end();
    });
    const std::optional<LevelFile> fair = HogImporter::Import(kept, dir, "kept", {}, problem);
    ASSERT_TRUE(fair.has_value()) << problem;
    fs::remove_all(dir);
  }
}

// The fixture's "bead" is too small and would normally be reported. Expecting exactly one problem,
// about the missing file, shows that no item is measured once a layer picture cannot be read.
TEST_F(UnfairFixtures, AMissingLayerPictureIsReportedNotMeasured) {
  const fs::path level = Import("FairSmall");
  fs::remove(level.parent_path() / "drum.png");
  const std::vector<std::string> problems = FairPictureCheck::CheckFile(level, {});
  ASSERT_EQ(problems.size(), 1u) << Joined(problems);
  EXPECT_NE(problems[0].find("drum.png"), std::string::npos) << problems[0];
  fs::remove_all(level.parent_path());
}

}  // namespace
