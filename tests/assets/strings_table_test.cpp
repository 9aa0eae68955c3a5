// Sweeps the authored string table: every row, every language, every character.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "app/localization/string_name.hpp"

namespace {

// The data must follow the code's row order: lookups by StringName use the row position.
constexpr auto& kRowIds = quill::StringNameNames;
constexpr size_t kRowCount = static_cast<size_t>(quill::StringNameCount);
// Adding or removing a StringName stops the build here until this number is changed too, a
// reminder that the data file needs the same row change.
static_assert(kRowCount == 71, "the string table has 71 rows");

// The order must match the order of the string elements inside each row's Names, because a
// language is known only by its position. Index 0 is the English text that the other languages are
// compared with.
constexpr std::array<std::string_view, 12> kLanguages = {
    "En", "Ru", "Fr", "Jp", "PtBr", "Ko", "EsEu", "De", "It", "Tr", "ZhHans", "ZhHant"};

struct Row {
  std::string Id;
  std::vector<std::string> Texts;
};

// EXPECT is used because gtest's ASSERT macros work only in functions returning void. After a
// failed load the function therefore goes on and returns whatever rows could be read.
std::vector<Row> LoadTable() {
  pugi::xml_document doc;
  const std::string path = std::string(QUILLMERE_SOURCE_DIR) + "/assets/config/strings.xml";
  const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
  EXPECT_TRUE(parsed) << path << ": " << parsed.description();
  std::vector<Row> rows;
  for (pugi::xml_node row : doc.child("ArrayOfLocalizedString").children("LocalizedString")) {
    Row& r = rows.emplace_back();
    r.Id = row.child_value("ID");
    for (pugi::xml_node text : row.child("Names").children("string")) {
      // An empty element still adds an empty string, so the texts after it keep their language
      // positions.
      r.Texts.emplace_back(text.child_value());
    }
  }
  return rows;
}

// The file is parsed once, on the first call, so a load failure is reported in whichever test gets
// here first. The vector never changes afterwards, which keeps the pointers from FindRow valid.
const std::vector<Row>& Table() {
  static const std::vector<Row> rows = LoadTable();
  return rows;
}

// Returns the first row with this id, or null when there is none, so callers assert on the result
// before using it.
const Row* FindRow(std::string_view id) {
  for (const Row& row : Table()) {
    if (row.Id == id) {
      return &row;
    }
  }
  return nullptr;
}

// Strict decoder: a malformed sequence must fail the sweep rather than be skipped.
std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    char32_t cp = lead;
    if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else if (lead >= 0x80) {
      // A byte from 0x80 up that matched no lead pattern is either a continuation byte out of
      // place or 0xF8 and above, and neither can start a character.
      return std::nullopt;
    }
    // i + extra is the index of the sequence's last byte, so this catches text cut off in
    // mid-character before the loop below reads past the end.
    if (i + extra >= text.size()) {
      return std::nullopt;
    }
    for (size_t k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(text[i + k]);
      if ((cont & 0xC0) != 0x80) {
        return std::nullopt;
      }
      // Each continuation byte adds six low bits. For E2 82 AC, cp goes from 0x02 to 0x82 to
      // 0x20AC.
      cp = (cp << 6) | (cont & 0x3F);
    }
    out.push_back(cp);
    i += 1 + extra;
  }
  return out;
}

TEST(StringsTable, RowsFollowStringNameOrder) {
  const std::vector<Row>& rows = Table();
  // The sizes must agree before the loop, which uses the same index for kRowIds.
  ASSERT_EQ(rows.size(), kRowCount);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Id, kRowIds[i]) << "row " << i;
  }
}

TEST(StringsTable, FormatRowsCarryOnePlaceholderInEveryLanguage) {
  for (std::string_view id : {"Lvl", "Level", "AddExtraTime", "DailyPicture", "DailyStreak"}) {
    const Row* row = FindRow(id);
    ASSERT_NE(row, nullptr) << id;
    for (size_t lang = 0; lang < row->Texts.size(); ++lang) {
      const std::string& text = row->Texts[lang];
      const size_t first = text.find("{0}");
      EXPECT_NE(first, std::string::npos) << id << " " << kLanguages[lang] << ": " << text;
      // When the placeholder is missing, first + 1 wraps to 0 and this search finds nothing
      // either, so only the check above fails.
      EXPECT_EQ(text.find("{0}", first + 1), std::string::npos)
          << id << " " << kLanguages[lang] << ": " << text;
    }
  }
}

// The daily picture's date: a form per month, January first, each with the day's placeholder.
TEST(StringsTable, DailyDatesHoldTwelveMonthsWithTheDay) {
  const Row* row = FindRow("DailyDates");
  ASSERT_NE(row, nullptr);
  for (size_t lang = 0; lang < row->Texts.size(); ++lang) {
    std::string_view rest = row->Texts[lang];
    int months = 0;
    while (true) {
      const size_t bar = rest.find('|');
      // With no bar left, bar is npos and substr takes the rest of the text, which is the last
      // month. Twelve months thus need eleven bars.
      const std::string_view month = rest.substr(0, bar);
      ++months;
      const size_t day = month.find("{0}");
      EXPECT_NE(day, std::string_view::npos) << kLanguages[lang] << " month " << months;
      EXPECT_EQ(month.find("{0}", day + 1), std::string_view::npos) << kLanguages[lang];
      if (bar == std::string_view::npos) break;
      rest.remove_prefix(bar + 1);
    }
    EXPECT_EQ(months, 12) << kLanguages[lang];
  }
}

TEST(StringsTable, PrivacyPolicyLinkIsHttpsEverywhere) {
  const Row* row = FindRow("PrivacyPolicyLink");
  ASSERT_NE(row, nullptr);
  for (size_t lang = 0; lang < row->Texts.size(); ++lang) {
    EXPECT_TRUE(row->Texts[lang].starts_with("https://"))
        << kLanguages[lang] << ": " << row->Texts[lang];
  }
}

// The parameter is an index into kLanguages, so each language passes or fails as a test of its
// own.
class StringsTableLanguage : public testing::TestWithParam<size_t> {};

TEST_P(StringsTableLanguage, EveryRowHasItsOwnText) {
  const size_t lang = GetParam();
  for (const Row& row : Table()) {
    // This must stop the test on a short row, since the lines below index Texts by language.
    ASSERT_EQ(row.Texts.size(), kLanguages.size()) << row.Id;
    EXPECT_FALSE(row.Texts[lang].empty()) << row.Id;
    // The game's name and the policy address are the same page and name in every language; any
    // other text equal to English is an untranslated cell.
    if (lang != 0 && row.Id != "GameTitle" && row.Id != "PrivacyPolicyLink") {
      EXPECT_NE(row.Texts[lang], row.Texts[0]) << row.Id << " still reads in English";
    }
  }
}

TEST_P(StringsTableLanguage, EveryCharacterHasAGlyph) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* latin = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 16);
  TTF_Font* cjk = TTF_OpenFontIndex("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 16, 0);
  ASSERT_NE(latin, nullptr) << TTF_GetError();
  ASSERT_NE(cjk, nullptr) << TTF_GetError();

  const size_t lang = GetParam();
  for (const Row& row : Table()) {
    ASSERT_LT(lang, row.Texts.size()) << row.Id;
    const std::optional<std::u32string> decoded = DecodeUtf8(row.Texts[lang]);
    ASSERT_TRUE(decoded.has_value()) << row.Id << ": not valid UTF-8";
    for (char32_t cp : *decoded) {
      // One font having the glyph is enough, so a text may mix characters from both.
      const bool covered = TTF_GlyphIsProvided32(latin, static_cast<Uint32>(cp)) != 0 ||
                           TTF_GlyphIsProvided32(cjk, static_cast<Uint32>(cp)) != 0;
      // The cast makes the stream print the code point as a hex number.
      EXPECT_TRUE(covered) << row.Id << ": no glyph for U+" << std::hex
                           << static_cast<uint32_t>(cp);
    }
  }

  // Fonts have to be closed before TTF_Quit shuts the library down.
  TTF_CloseFont(cjk);
  TTF_CloseFont(latin);
  TTF_Quit();
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, StringsTableLanguage,
                         testing::Range<size_t>(0, kLanguages.size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           // The language name becomes the test name's suffix, so entries in
                           // kLanguages must be unique and hold only letters, digits or
                           // underscores.
                           return std::string(kLanguages[info.param]);
                         });

}  // namespace
