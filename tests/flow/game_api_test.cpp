// The level a run starts with: the next in order, or once every level is done a random one that
// is neither the last configured level nor the current one; and how it is loaded.

#include "flow/game_api.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/level/game_options.hpp"
#include "app/level/playable_levels.hpp"
#include "app/profile/profile.hpp"
#include "flow/flow_scenes.hpp"
#include "flow/persist_across_scenes.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/scene_object.hpp"
#include "support/app_fixture.hpp"

namespace quill {
namespace {

std::set<int> Range(int from, int to, int except = -1) {
  std::set<int> out;
  for (int i = from; i <= to; ++i) {
    if (i != except) out.insert(i);
  }
  return out;
}

TEST(GameAPI, ChoosesInOrderThenAtRandom) {
  struct Case {
    const char* name;
    int count;
    int next;
    bool allCompleted;
    int levelIndex;
    std::set<int> choices;  // every one comes up, nothing else does
    int previousRandom;
  };
  const std::vector<Case> cases = {
      {"in order", 10, 4, false, 0, {4}, -1},
      {"all done, at start-up", 10, 10, true, 0, Range(1, 8), 0},
      {"all done, after level 6", 10, 10, true, 5, Range(0, 8, 5), 5},
      {"all done, after the last", 10, 10, true, 9, Range(0, 8), 9},
      {"three levels", 3, 3, true, 0, {1}, 0},
      // Fewer than three: replayed in order, wrapping round.
      {"two levels", 2, 2, true, 0, {1}, 0},
      {"two levels, after the second", 2, 2, true, 1, {0}, 1},
      {"one level", 1, 1, true, 0, {0}, 0},
  };
  for (const Case& c : cases) {
    Random::InitState(7);
    std::set<int> seen;
    int previous = -1;
    for (int draw = 0; draw < 400; ++draw) {
      previous = -1;
      seen.insert(GameAPI::ChooseLevel(c.count, c.next, c.allCompleted, c.levelIndex, previous));
    }
    EXPECT_EQ(seen, c.choices) << c.name;
    EXPECT_EQ(previous, c.previousRandom) << c.name;
  }
}

class GameAPIRun : public ::testing::Test {
 protected:
  GameAPIRun() {
    Profile::Initialize();
    SceneObject* kept = SceneObject::Create("Kept");
    kept->AddComponent<PersistAcrossScenes>();
    Input::SetMultiTouchEnabled(false);
    api = kept->AddComponent<GameAPI>();
  }
  ~GameAPIRun() override { Input::SetMultiTouchEnabled(true); }

  test::AppFixture app;
  test::FlowScenes scenes{app};
  GameAPI* api = nullptr;
};

TEST_F(GameAPIRun, WakesWithItsDefaultsAndMultiTouchOn) {
  EXPECT_EQ(GameAPI::Instance(), api);
  EXPECT_EQ(api->previousRandom, -1);
  EXPECT_TRUE(api->NeedShowUpdateDLG);
  EXPECT_TRUE(Input::multiTouchEnabled());
}

TEST_F(GameAPIRun, TheNextLevelLoadsAFrameLaterWithItsPictures) {
  Profile::Data().Level = 1;
  ASSERT_TRUE(api->OnPlay());
  EXPECT_EQ(GameOptions::LevelIndex(), 1);
  // Saved at once, so a crash on the way keeps the player's state.
  EXPECT_TRUE(Storage::HasKey(Profile::Key));
  EXPECT_TRUE(CleanupLoader::RequestedScene().empty());
  app.Frames(1);
  EXPECT_EQ(CleanupLoader::RequestedScene(), SceneName::Hog);
  EXPECT_TRUE(CleanupLoader::ShowAds());
  app.Frames(12);
  EXPECT_EQ(test::FlowScenes::Loaded(app.engine), (std::vector<std::string>{"Hog", "Garden"}));
}

TEST_F(GameAPIRun, TenLevelsAllDoneNeverStartWithTheLastNorTheCurrent) {
  std::vector<LevelConfig>& levels = DataBase::MetagameConfig().Levels;
  while (levels.size() < 10) {
    LevelConfig level = levels.front();
    level.LocationID = "Level" + std::to_string(levels.size());
    levels.push_back(level);
  }
  Profile::Data().Level = 10;
  std::set<int> chosen;
  // Every seed a start-up can have: the seconds of the clock.
  for (uint32_t second = 0; second < 60; ++second) {
    GameOptions::Reset();
    Random::InitState(second);
    ASSERT_TRUE(api->OnPlay());
    chosen.insert(GameOptions::LevelIndex());
    EXPECT_EQ(api->previousRandom, 0);
  }
  EXPECT_EQ(chosen.count(9), 0u);
  EXPECT_EQ(chosen.count(0), 0u);
  EXPECT_GT(chosen.size(), 4u) << "the draw is random";
}

TEST_F(GameAPIRun, NoConfiguredLevelIsLoggedAndLoadsNothing) {
  DataBase::MetagameConfig().Levels.clear();
  LogCapture log;
  EXPECT_FALSE(api->OnPlay());
  EXPECT_TRUE(log.ContainsSubstring("holds no level"));
  app.Frames(12);
  EXPECT_TRUE(CleanupLoader::RequestedScene().empty());
  EXPECT_TRUE(GameOptions::LocationSceneName().empty());
  EXPECT_TRUE(scenes.built.empty());
}

// Refused levels are never chosen: in order the next playable one comes (or the random choice
// once none is left in order), the draw takes only playable ones, and with nothing left the
// choice says so.
TEST_F(GameAPIRun, RefusedLevelsAreNeverChosen) {
  std::vector<LevelConfig>& levels = DataBase::MetagameConfig().Levels;
  while (levels.size() < 6) {
    LevelConfig level = levels.front();
    level.LocationID = "Level" + std::to_string(levels.size());
    levels.push_back(level);
  }
  struct Case {
    const char* name;
    std::vector<int> refused;
    int next;
    bool allCompleted;
    int levelIndex;
    std::set<int> choices;
  };
  const std::vector<Case> cases = {
      {"the saved level", {2}, 2, false, 0, {3}},
      {"the saved level and the one after", {2, 3}, 2, false, 0, {4}},
      {"every level left in order", {4, 5}, 4, false, 0, {1, 2, 3}},
      {"in the draw", {1, 3}, 6, true, 0, {2, 4}},
      {"all the draw can give", {0, 1, 2, 3, 4}, 6, true, 0, {5}},
      {"all but the current", {1, 2, 3, 4, 5}, 6, true, 0, {0}},
      {"every level", {0, 1, 2, 3, 4, 5}, 6, true, 0, {-1}},
  };
  for (const Case& c : cases) {
    PlayableLevels::Reset();
    for (int i : c.refused)
      PlayableLevels::Refuse(levels[static_cast<size_t>(i)].LocationID);
    Random::InitState(5);
    std::set<int> seen;
    for (int draw = 0; draw < 300; ++draw) {
      int previous = -1;
      seen.insert(GameAPI::ChooseLevel(6, c.next, c.allCompleted, c.levelIndex, previous));
    }
    EXPECT_EQ(seen, c.choices) << c.name;
  }
  PlayableLevels::Reset();
}

}  // namespace
}  // namespace quill
