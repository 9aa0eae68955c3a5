/*
 * Checks the table of texts: reading a cell, validating the rows and looking them up by ID.
 * Localization::Get() takes the row by the position of its StringName and the column by the
 * profile's language, so row order matters more than the IDs; the validation tests guard that
 * order. Some tests build a table from rows in memory, others load the game's own strings.xml. The
 * rest cover a second table, no table at all and a file that cannot be read.
 */
#include "app/localization/localization.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/profile/profile.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/numbers.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/xml/xml.hpp"
#include "support/app_fixture.hpp"
#include "support/string_table_fixture.hpp"

namespace quill {
namespace {

using test::AppFixture;

// Names holds one text per language in the order of LanguageType, English first.
LocalizedString Row(std::string id, std::vector<std::string> names = {"en"}) {
  LocalizedString row(std::move(id));
  row.Names = std::move(names);
  return row;
}

// A table object whose rows are in place before it wakes, as authored rows would be.
Localization* MakeTable(std::vector<LocalizedString> rows, const char* name = "Localization") {
  SceneObject* object = SceneObject::Create(name);
  // A component added to an active object wakes at once, and would do so here with no rows.
  // Switching the object off puts the waking off until it is switched on again.
  object->SetActive(false);
  Localization* table = object->AddComponent<Localization>();
  table->Strings = std::move(rows);
  object->SetActive(true);
  return table;
}

// One row's texts and the language to read them in. names may be shorter than the list of
// languages.
struct CellCase {
  const char* label;
  LanguageType language;
  std::vector<std::string> names;
  std::string expected;
};

class LocalizationCellTest : public testing::TestWithParam<CellCase> {};

// The Pause row of a full table is replaced and the others stay as they are, so the table keeps
// its length and Get() finds the row at its usual position.
TEST_P(LocalizationCellTest, ReadsTheProfileLanguageOrFallsBackToEnglish) {
  const CellCase& c = GetParam();
  AppFixture app;
  Profile::Initialize();
  Profile::Data().Language = c.language;
  std::vector<LocalizedString> rows = test::FullStringTable();
  rows[static_cast<int>(StringName::Pause)].Names = c.names;
  MakeTable(std::move(rows));
  EXPECT_EQ(Localization::Get(StringName::Pause), c.expected);
}

// An empty cell falls back to English, not to the next column: EmptyRuCell gives "Pause" and not
// "Pause fr". MissingCell asks for a column beyond the two given. NoTexts has not even an English
// text, and the answer is an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cells, LocalizationCellTest,
    testing::Values(CellCase{"RuCell", LanguageType::Ru, {"Pause", "Пауза"}, "Пауза"},
                    CellCase{"EmptyRuCell", LanguageType::Ru, {"Pause", "", "Pause fr"}, "Pause"},
                    CellCase{"MissingCell", LanguageType::ZhHant, {"Pause", "Пауза"}, "Pause"},
                    CellCase{"EnglishProfile", LanguageType::En, {"Pause", "Пауза"}, "Pause"},
                    CellCase{"NoTexts", LanguageType::Ru, {}, ""}),
    [](const auto& info) { return info.param.label; });

// The fixture table fills each cell with the row's ID and the column number, so "Shop/0" is the
// English text of Shop.
TEST(LocalizationTest, WithoutProfileAnswersEnglish) {
  AppFixture app;
  MakeTable(test::FullStringTable());
  EXPECT_EQ(Localization::Get(StringName::Shop), "Shop/0");
}

TEST(LocalizationTest, LevelCaptionOfTheAuthoredTableShowsTheOneBasedNumber) {
  AppFixture app;
  Profile::Initialize();
  // This reads the real table from the source tree, so an edit to strings.xml can fail the test.
  Localization* table = MakeTable(Localization::LoadTable(
      std::filesystem::path(QUILLMERE_SOURCE_DIR) / "assets/config/strings.xml"));
  // Rows are found by position, so a table of the wrong length makes the checks below pointless;
  // the test stops here.
  ASSERT_EQ(table->Strings.size(), static_cast<size_t>(StringNameCount));
  for (int language = 0; language < static_cast<int>(LanguageType::Count); ++language) {
    Profile::Data().Language = static_cast<LanguageType>(language);
    const std::string pattern = Localization::Get(StringName::Lvl);
    ASSERT_NE(pattern.find("{0}"), std::string::npos) << "language " << language;
    // 4 is a level index counted from zero, and the player sees it as 5. The placeholder must be
    // gone from the caption and the number must be in it.
    const std::string caption = Format(pattern, 4 + 1);
    EXPECT_NE(caption.find('5'), std::string::npos) << caption;
    EXPECT_EQ(caption.find("{0}"), std::string::npos) << caption;
  }
}

TEST(LocalizationTest, AuthoredTablePassesValidation) {
  LogCapture log;
  const auto rows = Localization::LoadTable(std::filesystem::path(QUILLMERE_SOURCE_DIR) /
                                            "assets/config/strings.xml");
  EXPECT_TRUE(Localization::Validate(rows));
  // Loading is covered as well as validation, since the log capture starts before both. Warnings
  // are let through and errors are not.
  for (const LogLine& line : log.Lines())
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST(LocalizationTest, DictionaryKeepsTheFirstOfRepeatedIdsAndSkipsEmptyOnes) {
  LogCapture log;
  std::vector<LocalizedString> rows{Row("A", {"first"}), Row("", {"nameless"}),
                                    Row("A", {"second"})};
  const LocalizedString::Dictionary map = LocalizedString::CreateDictionary(rows);
  ASSERT_EQ(map.size(), 1u);
  ASSERT_TRUE(map.contains("A"));
  // The dictionary points at the Names inside rows and holds no copy, so the rows must outlive it
  // and must not be moved while it is in use.
  EXPECT_EQ(map.at("A"), &rows[0].Names);
  // The number in the message is the position of the row: the nameless one stands at index 1.
  EXPECT_EQ(log.Count(LogLevel::Error, "Empty string <1>"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "Duplicate <A>"), 1);
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(LocalizationTest, RepeatedIdStillAnswersByPosition) {
  AppFixture app;
  std::vector<LocalizedString> rows = test::FullStringTable();
  // Row 1 belongs to Level. With its ID changed to Hint, two rows claim Hint: Get() still finds
  // the second by position, while the ID map keeps the first and has no entry for Level.
  rows[1].ID = "Hint";
  rows[1].Names = {"second row"};
  LogCapture log;
  Localization* table = MakeTable(std::move(rows));
  EXPECT_EQ(log.Count(LogLevel::Error, "Duplicate <Hint>"), 1);
  EXPECT_EQ(Localization::Get(StringName::Level), "second row");
  EXPECT_EQ(table->IdMap().at("Hint")->front(), "Hint/0");
  EXPECT_FALSE(table->IdMap().contains("Level"));
}

// A full table is cut or extended to rows rows, and one of them may then be renamed.
struct ValidationCase {
  const char* label;
  int rows;
  int renamedRow;  // -1: none
  std::vector<std::string> expectedErrors;
};

class LocalizationValidationTest : public testing::TestWithParam<ValidationCase> {};

// The number of rows a valid table has, one for each StringName.
constexpr int kRows = StringNameCount;

std::string Mismatch(int rows) {
  return "String Name is not match: <" + std::to_string(rows) + "> expected <" +
         std::to_string(kRows) + ">";
}

TEST_P(LocalizationValidationTest, ReportsEveryProblem) {
  const ValidationCase& c = GetParam();
  std::vector<LocalizedString> rows = test::FullStringTable();
  // Cuts the table when fewer rows are wanted, and fills it up with rows called Extra when more
  // are.
  rows.resize(c.rows, Row("Extra"));
  if (c.renamedRow >= 0) rows[c.renamedRow].ID = "Renamed";
  LogCapture log;
  // Validate() must answer true exactly when no error is expected. The log is then compared line
  // by line, so the order of the errors counts too.
  EXPECT_EQ(Localization::Validate(rows), c.expectedErrors.empty());
  ASSERT_EQ(log.Lines().size(), c.expectedErrors.size());
  for (size_t i = 0; i < c.expectedErrors.size(); ++i) {
    EXPECT_EQ(log.Lines()[i].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[i].text, c.expectedErrors[i]);
  }
}

// With a row too many, the extra one is compared with the name of Count itself, so the wrong ID is
// reported first and the length after it. A row too few leaves the remaining IDs right, and the
// length is the one error.
INSTANTIATE_TEST_SUITE_P(
    Tables, LocalizationValidationTest,
    testing::Values(ValidationCase{"Complete", kRows, -1, {}},
                    ValidationCase{"RowMissing", kRows - 1, -1, {Mismatch(kRows - 1)}},
                    ValidationCase{"RowTooMany",
                                   kRows + 1,
                                   -1,
                                   {"Wrong ID <Extra> expected <Count>", Mismatch(kRows + 1)}},
                    ValidationCase{
                        "WrongId", kRows, 3, {"Wrong ID <Renamed> expected <LevelComplete>"}}),
    [](const auto& info) { return info.param.label; });

// The second table is turned away before it builds its ID map, and texts keep coming from the
// first: Hint reads "Hint/0" and not "other".
TEST(LocalizationTest, SecondTableIsReportedAndTheFirstStaysInCharge) {
  AppFixture app;
  Localization* first = MakeTable(test::FullStringTable());
  LogCapture log;
  std::vector<LocalizedString> other = test::FullStringTable();
  other[0].Names = {"other"};
  Localization* second = MakeTable(std::move(other), "Second");
  EXPECT_EQ(log.Count(LogLevel::Error, "Localization::Instance is not null"), 1);
  EXPECT_EQ(Localization::Instance(), first);
  EXPECT_TRUE(second->IdMap().empty());
  EXPECT_EQ(Localization::Get(StringName::Hint), "Hint/0");
}

// Get() answers an empty text straight away and asks for the Loader scene, which is built in the
// next frame; the count is therefore read after app.Frames(1).
TEST(LocalizationTest, WithoutTableLoadsTheStartUpSceneAndAnswersNothing) {
  AppFixture app;
  int loaderBuilt = 0;
  app.engine.RegisterScene("Loader", [&](Scene&) { ++loaderBuilt; });
  EXPECT_EQ(Localization::Get(StringName::Hint), "");
  app.Frames(1);
  EXPECT_EQ(loaderBuilt, 1);
}

// The two ways to read a table fail differently: LoadTable() logs a file it cannot read and gives
// no rows, while ParseTable() throws on text that breaks off and leaves the caller to handle it.
TEST(LocalizationTest, UnreadableTableIsLoggedAndGivesNoRows) {
  LogCapture log;
  EXPECT_TRUE(Localization::LoadTable("/nonexistent/strings.xml").empty());
  EXPECT_TRUE(log.ContainsSubstring("String table /nonexistent/strings.xml cannot be read"));
  EXPECT_THROW(Localization::ParseTable("<ArrayOfLocalizedString><LocalizedString>"), XmlError);
}

}  // namespace
}  // namespace quill
