// The configuration holder: loading the authored record, product look-up and remote overrides.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/log.hpp"
#include "platform/engine/xml/xml.hpp"
#include "platform/outside/remote_config_file.hpp"
#include "support/app_fixture.hpp"

namespace quill {
namespace {

using test::AppFixture;

// Checks how values reach the shared DataBase::MetagameConfig, first from XML and then from remote
// JSON laid over it. Both ways check numbers against a range, but a bad number in the file falls
// back to the record's default, while a bad remote one leaves the value in force. The remote tests
// install the service before they build the fixture, then load a text, fetch it and run frames
// before looking at the result. Many checks compare whole records as XML text, so an unexpected
// change in another written field shows up too.
TEST(DataBase, LoadsTheAuthoredConfiguration) {
  // The expected values come from the fixture's configuration, not from the game's. Later tests
  // lean on the same numbers, among them LevelTime 100, FreeHint 4 and the three levels.
  AppFixture app;
  const MetagameConfig& config = DataBase::MetagameConfig();
  EXPECT_EQ(config.LevelTime, 100.0f);
  EXPECT_EQ(config.MissclickCount, 2);
  EXPECT_EQ(config.MinBannerLevel, 1) << "absent in the file: the record's default";
  EXPECT_EQ(config.RateEachLevel, 10) << "absent in the file: the record's default";
  EXPECT_EQ(config.LastContentVersion(), "1.4.0");
  EXPECT_EQ(config.StableVersion(), "");
  ASSERT_EQ(config.Levels.size(), 3u);
  EXPECT_EQ(config.Levels[0].Config.RequiredItems, (std::vector<int>{1, 2}));
  // A level without required items still loads, with an empty list.
  EXPECT_TRUE(config.Levels[2].Config.RequiredItems.empty());
  EXPECT_EQ(config.Levels[2].Config.GameType, LocationGameType::Differences);
  ASSERT_EQ(config.Products.size(), 2u);
  EXPECT_EQ(config.Products[1].IAPProductType, ProductType::Consumable);
  ASSERT_EQ(config.Products[1].Resources.size(), 1u);
  EXPECT_EQ(config.Products[1].Resources[0].Name, DifferenceResourceName::Hint);
  EXPECT_EQ(config.Products[1].Resources[0].Count, 5);
}

TEST(DataBase, TheGameConfigurationReadsWithoutLoss) {
  const std::filesystem::path path =
      std::filesystem::path(QUILLMERE_SOURCE_DIR) / "assets/config/metagame.xml";
  LogCapture log;
  const MetagameConfig config = DataBase::LoadFromFile(path);
  // Not even a warning is allowed, so a number out of range in the game's own file fails here.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_GE(config.Levels.size(), 3u);
  const std::string text = XML::SerializeToString(config);
  // Writing, reading back and writing again must give the same text. This covers each field the
  // serializer writes without naming it, so a new field needs no line here.
  EXPECT_EQ(XML::SerializeToString(XML::DeserializeFromString<MetagameConfig>(text)), text);
}

TEST(DataBase, BadFilesLeaveDefaultsAndNoLevels) {
  struct Case {
    const char* what;
    std::string text;
  };
  // Each text fails as a whole: an unclosed root, a root of another name, a value that is no
  // number. The first two hold a readable LevelTime of 5, so finding the default shows that
  // nothing is taken from a broken document.
  const Case cases[] = {
      {"malformed", "<MetagameConfig><LevelTime>5</LevelTime>"},
      {"wrong root", "<Config><LevelTime>5</LevelTime></Config>"},
      {"bad value", "<MetagameConfig><LevelTime>soon</LevelTime></MetagameConfig>"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    const MetagameConfig config = DataBase::LoadFromString(c.text, "test.xml");
    // 120 is the record's own default; the fixture's 100 plays no part, as no fixture is built
    // here.
    EXPECT_EQ(config.LevelTime, 120.0f) << c.what;
    EXPECT_TRUE(config.Levels.empty()) << c.what;
    ASSERT_EQ(log.Lines().size(), 1u) << c.what;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("test.xml"), std::string::npos) << log.Lines()[0].text;
  }
  LogCapture log;
  // A file that cannot be opened ends like a broken one, with defaults, no levels and a line
  // naming the path.
  const MetagameConfig missing = DataBase::LoadFromFile("/nonexistent/metagame.xml");
  EXPECT_TRUE(missing.Levels.empty());
  EXPECT_TRUE(log.ContainsSubstring("/nonexistent/metagame.xml"));
}

// A number the rules cannot work with (an endless penalty ends a level at the first miss, a
// negative countdown ends it at once, a huge MaxInvite builds a row of two billion stars) costs
// that number only: it takes the record's default, with a warning naming the field.
TEST(DataBase, NumbersOutOfRangeTakeTheirDefault) {
  struct Case {
    const char* field;
    const char* text;
    const char* why;
  };
  // The reasons depend on the order of the checks: 1e30 still fits a float, so it is refused for
  // its size, while inf and NaN are refused as not finite. The lowest value allowed differs by
  // field: 1 for LevelTime and MaxInvite, 0 for counts and pauses such as FreeHint and
  // DurationBetweenAds.
  const Case cases[] = {
      {"SubMissclickTime", "inf", "is not a finite number"},
      {"SubMissclickTime", "-1", "is below 0"},
      {"LevelTime", "NaN", "is not a finite number"},
      {"LevelTime", "0", "is below 1"},
      {"LevelTime", "1e30", "is above 86400"},
      {"AddExtraTime", "-60", "is below 0"},
      {"TutorialLevelTime", "-inf", "is not a finite number"},
      {"DurationBetweenAds", "-5", "is below 0"},
      {"DurationBetweenAds", "nan", "is not a finite number"},
      {"MissclickCount", "-2", "is below 0"},
      {"FreeHint", "-3", "is below 0"},
      {"RateEachLevel", "-10", "is below 0"},
      {"MaxInvite", "2000000000", "is above 10"},
      {"MaxInvite", "0", "is below 1"},
      {"HintForInvite", "-5", "is below 0"},
  };
  const MetagameConfig defaults;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.text);
    // A good RateFirstLevel stands before the bad field, to show that the rest of the document is
    // still taken. A case for RateFirstLevel itself would not fit this frame, as the element would
    // come twice.
    const std::string text = std::string("<MetagameConfig><RateFirstLevel>7</RateFirstLevel><") +
                             c.field + ">" + c.text + "</" + c.field + "></MetagameConfig>";
    LogCapture log;
    const MetagameConfig config = DataBase::LoadFromString(text, "test.xml");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    // rfind with position 0 can match only at the start, so this tests that the line begins with
    // the file and the field.
    EXPECT_EQ(log.Lines()[0].text.rfind(std::string("Configuration test.xml: ") + c.field + " ", 0),
              0u)
        << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find(c.why), std::string::npos) << log.Lines()[0].text;
    // The whole record must equal the defaults apart from the 7, so the bad number has touched no
    // other written field.
    MetagameConfig expected = defaults;
    expected.RateFirstLevel = 7;
    EXPECT_EQ(XML::SerializeToString(config), XML::SerializeToString(expected));
  }
}

TEST(DataBase, NumbersAtTheEdgesOfTheirRangeStand) {
  LogCapture log;
  // The limits belong to the range: 86400 and 10 pass here, while larger values are refused above.
  // FreeHint is given the largest 32-bit integer, so it has no lower ceiling.
  const MetagameConfig config = DataBase::LoadFromString(
      "<MetagameConfig><SubMissclickTime>0</SubMissclickTime><LevelTime>86400</LevelTime>"
      "<MaxInvite>10</MaxInvite><RateEachLevel>0</RateEachLevel><FreeHint>2147483647</FreeHint>"
      "<MissclickCount>0</MissclickCount></MetagameConfig>",
      "test.xml");
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(config.SubMissclickTime, 0.0f);
  EXPECT_EQ(config.LevelTime, 86400.0f);
  EXPECT_EQ(config.MaxInvite, 10);
  EXPECT_EQ(config.FreeHint, 2147483647);
}

TEST(DataBase, ASecondHolderStaysOutOfTheWay) {
  AppFixture app;
  // 77 differs from the 100 in the file, so a second holder that loaded the configuration again
  // would be noticed.
  DataBase::MetagameConfig().LevelTime = 77;
  LogCapture log;
  // The error is expected straight after the component is added, with no frame in between.
  SceneObject::Create("Second")->AddComponent<DataBase>();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "DataBase::Instance is not null"));
  EXPECT_EQ(DataBase::Instance(), app.dataBase);
  EXPECT_EQ(DataBase::MetagameConfig().LevelTime, 77.0f);
}

TEST(DataBase, ProductsByShortAndByStoreIdentifier) {
  AppFixture app;
  MetagameConfig& config = DataBase::MetagameConfig();
  // Points into the configuration's own product list, so a change made through it changes the
  // configuration.
  ProductConfig* byName = config.GetProductConfig("hint_pack_1");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName->GetPlatformID(), "quillmere.hint_pack_1");
  // The same address, not just an equal product: both identifiers lead to one entry.
  EXPECT_EQ(config.GetProductConfig("quillmere.hint_pack_1"), byName);
  EXPECT_EQ(config.GetProductConfig("remove_ads"), &config.Products[0]);

  // Near misses: another letter case, an unknown number, the store prefix alone and an empty name.
  // Each gives null and an error, so a caller must check before using the result.
  for (const char* unknown : {"Hint_Pack_1", "hint_pack_9", "quillmere.", ""}) {
    LogCapture log;
    EXPECT_EQ(config.GetProductConfig(unknown), nullptr) << unknown;
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Product not found <") + unknown + ">"))
        << unknown;
  }
}

// Applies one remote JSON document through the service and the frame loop.
void ApplyRemote(AppFixture& app, RemoteConfigFile& remote, const std::string& json) {
  // An ASSERT here leaves only this helper. The calling test goes on, and its own checks then fail
  // as well.
  ASSERT_TRUE(remote.LoadText(json, "remote.json"));
  remote.Fetch();
  // The result is looked at after two frames, so the tests do not count on Fetch itself having
  // applied the values.
  app.Frames(2);
}

TEST(RemoteSettings, TutorialTimeListensOnlyToTheDoubledE) {
  // Declared before the fixture and therefore destroyed after it, so the installed service
  // outlives the app that reads it.
  RemoteConfigFile remote;
  OutsideServices::Install({.remoteConfig = &remote});
  AppFixture app;
  ApplyRemote(app, remote, R"({"TutorialLevelTime": 30})");
  EXPECT_EQ(DataBase::MetagameConfig().TutorialLevelTime, 500.0f);
  // The remote key and the XML field are spelled differently. Bringing the key in line with the
  // field would cut off the override without any error.
  ApplyRemote(app, remote, R"({"TutorialLevelTimee": 30})");
  EXPECT_EQ(DataBase::MetagameConfig().TutorialLevelTime, 30.0f);
}

TEST(RemoteSettings, EveryKeyReachesItsField) {
  RemoteConfigFile remote;
  OutsideServices::Install({.remoteConfig = &remote});
  AppFixture app;
  LogCapture log;
  // RateEachLevel is sent as 0 to show that a zero counts as a value and not as a missing key.
  ApplyRemote(app, remote, R"({
    "RateFirstLevel": 7, "RateEachLevel": 0, "AddExtraTime": 12.5, "MissclickCount": 4,
    "SubMissclickTime": 8, "MinBannerLevel": 3, "LevelTime": 90, "LosesForAds": 6,
    "FreeHint": 9, "TutorialLevels": 1, "TutorialLevelTimee": 200, "MinPlayerLevel": 5,
    "DurationBetweenAds": 45, "StableVersionAppStore": "1.0.1",
    "StableVersionGooglePlay": "1.0.2", "LastContentVersionAppStore": "2.0.1",
    "LastContentVersionGooglePlay": "2.0.2", "MaxInvite": 99, "HintForInvite": 99})");
  EXPECT_TRUE(log.Contains(LogLevel::Message, "Received remote settings"));
  const MetagameConfig& c = DataBase::MetagameConfig();
  EXPECT_EQ(c.RateFirstLevel, 7);
  EXPECT_EQ(c.RateEachLevel, 0);
  EXPECT_EQ(c.AddExtraTime, 12.5f);
  EXPECT_EQ(c.MissclickCount, 4);
  EXPECT_EQ(c.SubMissclickTime, 8.0f);
  EXPECT_EQ(c.MinBannerLevel, 3);
  EXPECT_EQ(c.LevelTime, 90.0f);
  EXPECT_EQ(c.LosesForAds, 6);
  EXPECT_EQ(c.FreeHint, 9);
  EXPECT_EQ(c.TutorialLevels, 1);
  EXPECT_EQ(c.TutorialLevelTime, 200.0f);
  // The remote document is flat, but this value lands in the nested interstitial settings.
  EXPECT_EQ(c.InterstitialConfig.MinPlayerLevel, 5);
  EXPECT_EQ(c.DurationBetweenAds, 45.0f);
  // In the tests StableVersion() and LastContentVersion() answer with the Google Play values, so
  // the App Store ones are read from their fields.
  EXPECT_EQ(c.StableVersionAppStore_, "1.0.1");
  EXPECT_EQ(c.StableVersion(), "1.0.2");
  EXPECT_EQ(c.LastContentVersionAppStore_, "2.0.1");
  EXPECT_EQ(c.LastContentVersion(), "2.0.2");
  EXPECT_EQ(c.MaxInvite, 5) << "no remote key";
  EXPECT_EQ(c.HintForInvite, 5) << "no remote key";
}

TEST(RemoteSettings, KeysTheServiceLacksKeepTheirValues) {
  RemoteConfigFile remote;
  OutsideServices::Install({.remoteConfig = &remote});
  AppFixture app;
  // A text for a number and a fraction for a whole number count as missing: LevelTime stays 100,
  // and FreeHint stays 4 instead of being cut to 2.
  ApplyRemote(app, remote, R"({"LevelTime": "long", "FreeHint": 2.5})");
  EXPECT_EQ(DataBase::MetagameConfig().LevelTime, 100.0f);
  EXPECT_EQ(DataBase::MetagameConfig().FreeHint, 4);
  EXPECT_EQ(DataBase::MetagameConfig().LastContentVersion(), "1.4.0");
}

// A remote value the rules cannot work with is refused by name and the value in force stays.
TEST(RemoteSettings, NumbersOutOfRangeKeepTheValueInForce) {
  struct Case {
    const char* json;
    const char* key;
    const char* why;
  };
  // 1e39 is a valid JSON number but lies beyond the largest float, about 3.4e38, so it is refused
  // as not finite; 1e12 fits and meets the upper limit instead. The warning names the remote key,
  // doubled e included, not the field.
  const Case cases[] = {
      {R"({"SubMissclickTime": 1e39})", "SubMissclickTime", "is not a finite number"},
      {R"({"SubMissclickTime": -30})", "SubMissclickTime", "is below 0"},
      {R"({"LevelTime": -1})", "LevelTime", "is below 1"},
      {R"({"LevelTime": 1e12})", "LevelTime", "is above 86400"},
      {R"({"TutorialLevelTimee": -600})", "TutorialLevelTimee", "is below 1"},
      {R"({"AddExtraTime": -0.5})", "AddExtraTime", "is below 0"},
      {R"({"DurationBetweenAds": -60})", "DurationBetweenAds", "is below 0"},
      {R"({"MissclickCount": -1})", "MissclickCount", "is below 0"},
      {R"({"FreeHint": -4})", "FreeHint", "is below 0"},
      {R"({"MinPlayerLevel": -2})", "MinPlayerLevel", "is below 0"},
      {R"({"RateFirstLevel": -5})", "RateFirstLevel", "is below 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    RemoteConfigFile remote;
    // Service and app are built anew for each case, so no override carries over into the next.
    OutsideServices::Install({.remoteConfig = &remote});
    AppFixture app;
    // Taken after the fixture has loaded its file, so it holds the values in force rather than the
    // defaults.
    const std::string before = XML::SerializeToString(DataBase::MetagameConfig());
    LogCapture log;
    ApplyRemote(app, remote, c.json);
    EXPECT_EQ(XML::SerializeToString(DataBase::MetagameConfig()), before);
    int refusals = 0;
    for (const auto& line : log.Lines()) {
      // Receiving settings also logs plain messages, so only warnings are counted as refusals.
      if (line.level != LogLevel::Warning) continue;
      ++refusals;
      EXPECT_EQ(line.text.rfind(std::string("Remote configuration: ") + c.key + " ", 0), 0u)
          << line.text;
      EXPECT_NE(line.text.find(c.why), std::string::npos) << line.text;
    }
    EXPECT_EQ(refusals, 1);
  }
}

TEST(RemoteSettings, ALevelKeepsTheCountdownItStartedWith) {
  RemoteConfigFile remote;
  OutsideServices::Install({.remoteConfig = &remote});
  AppFixture app;
  Profile::Initialize();
  // The tutorial covers progress below 3 in the fixture. At 3 the countdown comes from LevelTime,
  // the value changed remotely below; at 2 it would be 500 both times.
  Profile::Data().Level = 3;
  GameOptions::SetupLevel(0);
  ApplyRemote(app, remote, R"({"LevelTime": 150})");
  // The countdown was copied when the level was set up, so the new LevelTime does not reach it
  // before the next setup.
  EXPECT_EQ(GameOptions::RemainingTime, 100.0f);
  GameOptions::SetupLevel(1);
  EXPECT_EQ(GameOptions::RemainingTime, 150.0f);
}

}  // namespace
}  // namespace quill
