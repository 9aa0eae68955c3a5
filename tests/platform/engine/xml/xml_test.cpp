// The XML form of records: what is written, what reading accepts, and what it refuses.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/config/level_config.hpp"
#include "app/config/metagame_config.hpp"
#include "app/profile/profile_data.hpp"
#include "platform/engine/xml/xml.hpp"

namespace quill {
namespace {

// Element names of the root's children, in document order.
std::vector<std::string> ChildNames(const std::string& text) {
  // Parsed with pugixml directly rather than through XML::DeserializeFromString, so a mistake
  // shared by the writer and the reader can't hide itself.
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(text.c_str()));
  std::vector<std::string> names;
  // pugixml's default options make no nodes for comments or for whitespace between elements, so
  // the writer's indentation adds no empty names to the list.
  for (pugi::xml_node child : doc.document_element().children())
    names.emplace_back(child.name());
  return names;
}

// Text of the first child of the root with this name. child_value gives an empty string for a
// missing element too, so an expected text must be non-empty to prove that the element is there.
// The result is copied into a string before the document that owns it goes away.
std::string ChildText(const std::string& text, const char* name) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(text.c_str()));
  return doc.document_element().child_value(name);
}

// Comparing whole vectors catches a missing, extra or repeated element as well as a changed order.
TEST(Xml, ProfileElementsFollowTheDeclaredOrder) {
  ProfileData data;
  // The string fields are filled because empty ones are not written; left alone, their names would
  // be absent from the list below.
  data.PlayerID = "guest";
  data.Segment = "B";
  data.Region = "Russian";
  data.LastUpdated = "never";
  data.Currency = "EUR";
  const std::vector<std::string> expected = {"VersionInt",
                                             "PlayerID",
                                             "Segment",
                                             "Region",
                                             "LastUpdated",
                                             "interstitial_ads_watched",
                                             "rewarded_ads_watched",
                                             "Level",
                                             "Language",
                                             "Sound",
                                             "Music",
                                             "Haptics",
                                             "FirstLaunch",
                                             "FirstOpenShop",
                                             "InviteCount",
                                             "LastTime",
                                             "TimestampLocal",
                                             "Rated",
                                             "RemoveAds",
                                             "BuyedHintsPack",
                                             "FreeHint",
                                             "HasInviteHint",
                                             "NextFreeHintTimer",
                                             "SocialNetworkType",
                                             "IsFirstStart",
                                             "PaidTotal",
                                             "Currency",
                                             "Relaxed",
                                             "LevelsWon",
                                             "DifferencesFound",
                                             "HintsUsed",
                                             "BestLevelTime",
                                             "TotalLevelTime",
                                             "DailyStreak",
                                             "DailyBestStreak",
                                             "DailyLastDay"};
  EXPECT_EQ(ChildNames(XML::SerializeToString(data)), expected);
}

// The whole text is compared byte for byte, so the line ends, the final newline and the lower-case
// "true" are part of the format being held fixed.
TEST(Xml, DocumentStartsWithDeclarationAndIndentsByTwo) {
  InterstitialConfig ads;
  ads.Enabled = true;
  ads.MinPlayerLevel = 2;
  EXPECT_EQ(XML::SerializeToString(ads),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<InterstitialConfig>\n"
            "  <Enabled>true</Enabled>\n"
            "  <MinPlayerLevel>2</MinPlayerLevel>\n"
            "</InterstitialConfig>\n");
}

TEST(Xml, EmptyStringFieldsAreLeftOut) {
  ProfileData data;
  data.PlayerID = "guest";
  const std::vector<std::string> names = ChildNames(XML::SerializeToString(data));
  for (const char* omitted : {"Segment", "Region", "LastUpdated", "Currency"}) {
    EXPECT_EQ(std::count(names.begin(), names.end(), omitted), 0) << omitted;
  }
  // The control: a filled string field is written exactly once, so the zero counts above don't
  // come from a list that is empty for some other reason.
  EXPECT_EQ(std::count(names.begin(), names.end(), "PlayerID"), 1);
}

// A value and the exact text it must be written as.
struct FloatCase {
  float value;
  const char* text;
};

TEST(Xml, FloatsUseTheShortestTextThatReadsBack) {
  // A third needs eight digits to come back as the same float. 314797472 lies where neighbouring
  // floats are 32 apart, yet stays in plain digits because that is shorter than an exponent form;
  // 1e-07 is the opposite case, shorter than 0.0000001. The last value is the largest finite
  // float.
  const FloatCase cases[] = {{0.1f, "0.1"},
                             {120.0f, "120"},
                             {1.0f / 3.0f, "0.33333334"},
                             {314797472.0f, "314797472"},
                             {-2.5f, "-2.5"},
                             {1.99f, "1.99"},
                             {1e-7f, "1e-07"},
                             {3.4028235e38f, "3.4028235e+38"}};
  for (const FloatCase& c : cases) {
    ProductConfig product;
    product.Price = c.value;
    const std::string text = XML::SerializeToString(product);
    EXPECT_EQ(ChildText(text, "Price"), c.text);
    const float back = XML::DeserializeFromString<ProductConfig>(text).Price;
    // Compares the bits, not the values, so the float read back must be the identical one; ==
    // would let a zero of the other sign pass.
    EXPECT_EQ(std::memcmp(&back, &c.value, sizeof back), 0) << c.text;
  }
}

TEST(Xml, DoublesAreWrittenAsDoubles) {
  ProfileData data;
  // 0.1 tells the two types apart: passed through a float on the way, it would come out as
  // 0.10000000149011612. That is also why the value read back is compared exactly, with no
  // tolerance.
  data.PaidTotal = 0.1;
  const std::string text = XML::SerializeToString(data);
  EXPECT_EQ(ChildText(text, "PaidTotal"), "0.1");
  EXPECT_EQ(XML::DeserializeFromString<ProfileData>(text).PaidTotal, 0.1);
}

TEST(Xml, EnumerationsByMemberName) {
  ProfileData data;
  data.Language = LanguageType::ZhHant;
  const std::string text = XML::SerializeToString(data);
  EXPECT_EQ(ChildText(text, "Language"), "ZhHant");
  // This field was never set, so an enumeration at its constructor value is still written, unlike
  // an empty string.
  EXPECT_EQ(ChildText(text, "SocialNetworkType"), "None");
  EXPECT_EQ(XML::DeserializeFromString<ProfileData>(text).Language, LanguageType::ZhHant);

  ProductConfig product;
  product.IAPProductType = ProductType::NonConsumable;
  EXPECT_EQ(ChildText(XML::SerializeToString(product), "IAPProductType"), "NonConsumable");
}

TEST(Xml, ListsHoldOneElementPerEntryNamedAfterItsType) {
  LevelConfig level;
  level.LocationID = "Kitchen";
  level.Config.RequiredItems = {1, 0, 2};
  const std::string text = XML::SerializeToString(level);
  // Entries stand one level deeper than their list: Config is indented by 2, RequiredItems by 4
  // and each int by 6. The zero in the middle must be written like the other entries.
  EXPECT_NE(text.find("<RequiredItems>\n      <int>1</int>\n      <int>0</int>\n      "
                      "<int>2</int>\n    </RequiredItems>"),
            std::string::npos)
      << text;
  EXPECT_EQ(XML::DeserializeFromString<LevelConfig>(text).Config.RequiredItems,
            (std::vector<int>{1, 0, 2}));

  // An empty string inside a list keeps its element, though an empty string field is left out.
  // Dropping it would move "Tipp" from index 2 to index 1 on reading back.
  const std::vector<std::string> names = {"Hint", "", "Tipp"};
  const std::string list = XML::SerializeToString(names);
  EXPECT_EQ(ChildNames(list), (std::vector<std::string>{"string", "string", "string"}));
  EXPECT_EQ(XML::DeserializeFromString<std::vector<std::string>>(list), names);
}

TEST(Xml, ListOfRecordsAtTheRootIsArrayOfType) {
  std::vector<LevelConfig> levels(2);
  levels[0].LocationID = "Kitchen";
  levels[1].LocationID = "Garden";
  const std::string text = XML::SerializeToString(levels);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text.c_str()));
  // A list at the root has no field to take its name from, so the name is built from the entry
  // type: ArrayOf followed by LevelConfig.
  EXPECT_STREQ(doc.document_element().name(), "ArrayOfLevelConfig");
  const auto back = XML::DeserializeFromString<std::vector<LevelConfig>>(text);
  // Stops the test here on a wrong size, since back[1] below would otherwise read past the end.
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].LocationID, "Garden");
}

TEST(Xml, AbsentElementsKeepConstructorValues) {
  const ProfileData data = XML::DeserializeFromString<ProfileData>("<ProfileData />");
  // Haptics and FreeHint start at values other than false and zero, so they show that an absent
  // element leaves its field alone instead of clearing it.
  EXPECT_TRUE(data.Haptics);
  EXPECT_EQ(data.FreeHint, 3);
  EXPECT_FALSE(data.Sound);
  EXPECT_FALSE(data.Music);
  EXPECT_EQ(data.Level, 0);
  EXPECT_EQ(data.PlayerID, "");
}

TEST(Xml, DeclarationNamespacesCommentsAndUnknownElementsAreIgnored) {
  // The declaration claims utf-16 while the string holds single-byte characters, so the claim must
  // not affect decoding. Nickname stands between known elements: skipping it must not end the
  // read, or Language and Sound would be lost.
  const char* text =
      "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
      "<ProfileData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
      "  <!-- written by an older build -->\n"
      "  <Level>7</Level>\n"
      "  <Nickname>Ada</Nickname>\n"
      "  <Language>Fr</Language>\n"
      "  <Sound>true</Sound>\n"
      "</ProfileData>\n";
  const ProfileData data = XML::DeserializeFromString<ProfileData>(text);
  EXPECT_EQ(data.Level, 7);
  EXPECT_EQ(data.Language, LanguageType::Fr);
  EXPECT_TRUE(data.Sound);
}

TEST(Xml, TextIsKeptExactly) {
  // Each of these is easily lost in XML: markup characters need escaping, a text of spaces alone
  // is dropped by pugixml's default options, and a raw carriage return before a line feed is
  // folded into the line feed by a parser.
  const char* cases[] = {"  a < b & \"c\" Ünïcødé  ", " ", "line\nbreak", "tab\there", "cr\r\nlf"};
  for (const char* region : cases) {
    ProfileData data;
    data.Region = region;
    const std::string text = XML::SerializeToString(data);
    EXPECT_EQ(XML::DeserializeFromString<ProfileData>(text).Region, data.Region) << text;
  }
}

TEST(Xml, MalformedOrMistypedTextIsAnError) {
  // Three kinds of failure: text that is not well-formed, a root with another record's name, and
  // values that don't fit their field. A number must use up its whole text, so 12x is refused
  // rather than read as 12, and 99999999999 is too large for a 32-bit integer.
  const char* cases[] = {
      "",
      "garbage",
      "<ProfileData>",
      "<ProfileData><Level>1</ProfileData>",
      "<Profile><Level>1</Level></Profile>",
      "<ProfileData><Level>x</Level></ProfileData>",
      "<ProfileData><Level>12x</Level></ProfileData>",
      "<ProfileData><Level>99999999999</Level></ProfileData>",
      "<ProfileData><Sound>yes</Sound></ProfileData>",
      "<ProfileData><Language>Klingon</Language></ProfileData>",
      "<ProfileData><LastTime>1,5</LastTime></ProfileData>",
  };
  for (const char* text : cases) {
    EXPECT_THROW(XML::DeserializeFromString<ProfileData>(text), XmlError) << "\"" << text << "\"";
  }
}

// One text with what a lenient read must yield. Where a path names Level or Language, the expected
// value is the constructor's: 0 or En.
struct LenientCase {
  const char* text;
  std::vector<std::string> paths;  // of the values that did not read, in document order
  int level;
  LanguageType language;
};

// The lenient read takes every value it can; one that does not read leaves its field as the
// constructor made it and is reported by where it stands.
TEST(Xml, LenientReadSkipsOnlyTheValuesThatDoNotRead) {
  // In the third case a good Language stands between two bad values: it must still be read, and
  // both problems must be reported, not just the first.
  const LenientCase cases[] = {
      {"<ProfileData><Level>4</Level><Language>Fr</Language></ProfileData>",
       {},
       4,
       LanguageType::Fr},
      {"<ProfileData><Level>4</Level><Language>Klingon</Language></ProfileData>",
       {"ProfileData/Language"},
       4,
       LanguageType::En},
      {"<ProfileData><Level>12x</Level><Language>Fr</Language><Sound>yes</Sound></ProfileData>",
       {"ProfileData/Level", "ProfileData/Sound"},
       0,
       LanguageType::Fr},
      {"<ProfileData><Level>99999999999</Level><Language>Jp</Language></ProfileData>",
       {"ProfileData/Level"},
       0,
       LanguageType::Jp},
  };
  for (const LenientCase& c : cases) {
    std::vector<XmlValueProblem> problems;
    // Passing the problem list selects the lenient overload; without it the same bad values throw
    // XmlError.
    const ProfileData data = XML::DeserializeFromString<ProfileData>(c.text, problems);
    std::vector<std::string> paths;
    for (const XmlValueProblem& p : problems) {
      paths.push_back(p.Path);
      // Field is the last step of Path: for "ProfileData/Level" the part after the last slash is
      // "Level".
      EXPECT_EQ(p.Path.substr(p.Path.rfind('/') + 1), p.Field);
      EXPECT_FALSE(p.Problem.empty());
    }
    EXPECT_EQ(paths, c.paths) << c.text;
    EXPECT_EQ(data.Level, c.level) << c.text;
    EXPECT_EQ(data.Language, c.language) << c.text;
    // No text here mentions Haptics, so it must keep its constructor value however many other
    // values failed.
    EXPECT_EQ(data.Haptics, true) << c.text;
  }
}

TEST(Xml, LenientReadKeepsListPositionsAndNestedValues) {
  std::vector<XmlValueProblem> problems;
  const LevelConfig level = XML::DeserializeFromString<LevelConfig>(
      "<LevelConfig><LocationID>Kitchen</LocationID><Config><GameType>Words</GameType>"
      "<RequiredItems><int>1</int><int>x</int><int>2</int></RequiredItems>"
      "<RequiredPairsItems>5</RequiredPairsItems></Config></LevelConfig>",
      problems);
  // Guards the two index reads below.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].Path, "LevelConfig/Config/GameType");
  // The path names the entry's element but not its position, so a bad entry elsewhere in the list
  // would be reported the same way.
  EXPECT_EQ(problems[1].Path, "LevelConfig/Config/RequiredItems/int");
  EXPECT_EQ(problems[1].Problem, "\"x\" is not an integer");
  EXPECT_EQ(level.LocationID, "Kitchen");
  // Compared with a freshly made record, so the test holds even if the default game type changes.
  EXPECT_EQ(level.Config.GameType, LevelBaseConfig{}.GameType);
  // The unreadable middle entry leaves a 0 in its slot. Dropping it would give {1, 2} and shift
  // the later entry to another index.
  EXPECT_EQ(level.Config.RequiredItems, (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(level.Config.RequiredPairsItems, 5);
}

TEST(Xml, LenientReadStillRefusesMalformedText) {
  // Leniency covers single values only. With no well-formed document, or with the wrong root,
  // there is no record to fill, so the call throws even though it was given a list for problems.
  const char* cases[] = {"", "<ProfileData>", "<ProfileData><Level>1</ProfileData>",
                         "<Profile><Level>1</Level></Profile>"};
  for (const char* text : cases) {
    std::vector<XmlValueProblem> problems;
    EXPECT_THROW(XML::DeserializeFromString<ProfileData>(text, problems), XmlError) << text;
  }
}

TEST(Xml, ErrorNamesTheElement) {
  try {
    XML::DeserializeFromString<MetagameConfig>(
        "<MetagameConfig><Levels><LevelConfig><Config><GameType>Words</GameType></Config>"
        "</LevelConfig></Levels></MetagameConfig>");
    // FAIL returns from the test, so a read that wrongly succeeds is reported here and never
    // reaches the handler.
    FAIL() << "no error";
  } catch (const XmlError& e) {
    // The path runs from the root through the list and its entry down to the bad value. Searching
    // for it inside the message leaves the rest of the wording free to change.
    EXPECT_NE(std::string(e.what()).find("MetagameConfig/Levels/LevelConfig/Config/GameType"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace quill
