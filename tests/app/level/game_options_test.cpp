// Level options: which level is current and the countdown it starts with.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/analytics/custom_analytics.hpp"
#include "support/app_fixture.hpp"

namespace quill {
namespace {

using test::AppFixture;

// Checks that GameOptions::SetupLevel picks the level and its scene, works out the starting
// countdown from the profile and the configuration, and reports the start as analytics events. All
// of this is static state, so each test builds a fixture and initializes the profile before it
// sets up a level. Profile::Data().Level decides between the tutorial and the normal countdown and
// whether a random start is reported, while the index passed in decides what is played.
// RestartLevel goes through the same steps for the level already chosen.
struct CountdownCase {
  int profileLevel;
  int levelIndex;
  float expected;  // fixture: LevelTime 100, TutorialLevelTime 500, TutorialLevels 3
};

// The tutorial countdown follows the player's progress, not the level being replayed.
TEST(GameOptions, CountdownFollowsProgressNotTheLevelPlayed) {
  // The border lies at TutorialLevels: progress 2 gives 500 even on the last level, progress 3
  // gives 100 even on the first.
  const CountdownCase cases[] = {
      {2, 2, 500}, {0, 0, 500}, {2, 1, 500}, {3, 0, 100}, {3, 2, 100}, {40, 1, 100},
  };
  AppFixture app;
  Profile::Initialize();
  for (const CountdownCase& c : cases) {
    Profile::Data().Level = c.profileLevel;
    GameOptions::SetupLevel(c.levelIndex);
    EXPECT_EQ(GameOptions::RemainingTime, c.expected) << c.profileLevel << " " << c.levelIndex;
    EXPECT_EQ(GameOptions::LevelIndex(), c.levelIndex);
  }
}

// A harder level's own seconds come on top of the game's countdown, remote changes to it
// included, but never on top of the tutorial's long one.
TEST(GameOptions, ALevelsTimeBonusAddsToTheCountdown) {
  // With a bonus of 35 on the third level alone: 100 + 35 = 135 there, plain 100 on the second,
  // and 500 without the bonus while progress is still below 3.
  const CountdownCase cases[] = {{3, 2, 135}, {3, 1, 100}, {2, 2, 500}};
  AppFixture app;
  Profile::Initialize();
  DataBase::MetagameConfig().Levels[2].Config.TimeBonus = 35;
  for (const CountdownCase& c : cases) {
    Profile::Data().Level = c.profileLevel;
    GameOptions::SetupLevel(c.levelIndex);
    EXPECT_EQ(GameOptions::RemainingTime, c.expected) << c.profileLevel << " " << c.levelIndex;
  }
  // 80 + 35 = 115: the sum is made at each setup, so a changed LevelTime counts and the bonus is
  // not added twice.
  DataBase::MetagameConfig().LevelTime = 80;
  Profile::Data().Level = 3;
  GameOptions::SetupLevel(2);
  EXPECT_EQ(GameOptions::RemainingTime, 115.0f);
}

TEST(GameOptions, SetupTakesTheConfiguredLevel) {
  AppFixture app;
  Profile::Initialize();
  GameOptions::SetupLevel(1);
  EXPECT_EQ(GameOptions::LocationSceneName(), "Garden");
  EXPECT_EQ(GameOptions::LevelBaseConfig().RequiredPairsItems, 5);
  EXPECT_EQ(GameOptions::LevelBaseConfig().RequiredItems, (std::vector<int>{1}));
  EXPECT_EQ(GameOptions::LevelBaseConfig().GameType, LocationGameType::Differences);
}

TEST(GameOptions, RestartKeepsTheLevelAndTakesTheCurrentCountdown) {
  AppFixture app;
  Profile::Initialize();
  Profile::Data().Level = 5;
  GameOptions::SetupLevel(2);
  GameOptions::RemainingTime = 3;  // the session counts it down
  // Changed after the setup, so the restart must work the countdown out again: neither the 3
  // seconds left nor the 100 from before may come back.
  DataBase::MetagameConfig().LevelTime = 80;
  GameOptions::RestartLevel();
  EXPECT_EQ(GameOptions::LevelIndex(), 2);
  EXPECT_EQ(GameOptions::LocationSceneName(), "Aquarium");
  EXPECT_EQ(GameOptions::RemainingTime, 80.0f);
}

TEST(GameOptions, FlagsStartClearAndSurviveSetup) {
  AppFixture app;
  Profile::Initialize();
  EXPECT_FALSE(GameOptions::NeedShowAds);
  EXPECT_FALSE(GameOptions::ShowRateDialog);
  // Before any setup the index is 0, so it cannot tell whether the first level was chosen or none
  // yet.
  EXPECT_EQ(GameOptions::LevelIndex(), 0);
  GameOptions::NeedShowAds = true;
  GameOptions::ShowRateDialog = true;
  GameOptions::SetupLevel(1);
  EXPECT_TRUE(GameOptions::NeedShowAds);
  EXPECT_TRUE(GameOptions::ShowRateDialog);
}

// Every event CustomAnalytics raises while it lives, as "name k=v k=v".
class EventLog {
 public:
  EventLog()
      : token_(CustomAnalytics::LogEvent.Add(
            [this](const std::string& name, const CustomAnalytics::Arguments& arguments) {
              std::string line = name;
              // Arguments are a flat list of keys and values in turn. Testing i + 1 keeps a last
              // key without a value from being read past the end.
              for (size_t i = 0; i + 1 < arguments.size(); i += 2)
                line += " " + arguments[i] + "=" + arguments[i + 1];
              lines.push_back(line);
            })) {}
  // The listener holds this object's address, so it must be gone before the object is.
  ~EventLog() { CustomAnalytics::LogEvent.Remove(token_); }
  std::vector<std::string> lines;

 private:
  Event<const std::string&, const CustomAnalytics::Arguments&>::Token token_;
};

TEST(GameOptions, SetupReportsTheLevelStarted) {
  AppFixture app;
  Profile::Initialize();
  EventLog events;
  Profile::Data().Level = 1;
  GameOptions::SetupLevel(1);
  GameOptions::RestartLevel();
  // Levels are reported counting from 1, so index 1 is lvl=2. The restart reports a start of its
  // own.
  EXPECT_EQ(events.lines,
            (std::vector<std::string>{"level_started lvl=2 location_game_type=Differences",
                                      "level_started lvl=2 location_game_type=Differences"}));
}

TEST(GameOptions, OnceEveryLevelIsDoneSetupAlsoReportsARandomStart) {
  AppFixture app;
  Profile::Initialize();
  EventLog events;
  // The fixture has three levels, so progress 3 means all are done. Each setup then reports two
  // events, level_started first, with the same arguments.
  Profile::Data().Level = 3;
  GameOptions::SetupLevel(0);
  GameOptions::SetupLevel(2);
  EXPECT_EQ(events.lines,
            (std::vector<std::string>{"level_started lvl=1 location_game_type=Differences",
                                      "random_started lvl=1 location_game_type=Differences",
                                      "level_started lvl=3 location_game_type=Differences",
                                      "random_started lvl=3 location_game_type=Differences"}));
}

}  // namespace
}  // namespace quill
