// The start-up scene from the first frame to the first level: the first start of a profile,
// the events of a launch, and a configuration with no level at all.

#include "flow/loader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "flow/flow_scenes.hpp"
#include "flow/game_api.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/outside/analytics_sink_recording.hpp"
#include "platform/outside/outside_services.hpp"
#include "scenes/loader_scene.hpp"
#include "services/analytics_rig.hpp"
#include "support/app_fixture.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;
using Entry = AnalyticsSinkRecording::Entry;

std::string Param(const Entry& e, const std::string& name) {
  for (const auto& [k, v] : e.params) {
    if (k == name) return v;
  }
  return "<none>";
}

// Keeps the order in which the sink recorded the events, which the session test needs to compare
// positions.
std::vector<std::string> EventNames(const AnalyticsSinkRecording& sink) {
  std::vector<std::string> names;
  for (const Entry& e : sink.Events())
    names.push_back(e.name);
  return names;
}

int Count(const std::vector<std::string>& names, const std::string& name) {
  return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// Gives each test its own directory and four recording sinks that outlive the engine. Launch can
// be called several times in one test: the storage file stays between calls, so a second launch
// starts from the profile the first one left.
class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // files.
    dir_ = fs::temp_directory_path() /
           ("quill_flow_loader_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Storage is closed before its directory is deleted, and an empty set of services is installed
    // while the sinks, members of this fixture, still exist.
    Storage::Close();
    OutsideServices::Install({});
    fs::remove_all(dir_);
  }

  // One launch of the game on the test's own store: the Loader scene and the frames after it.
  // Answers the scenes loaded at the end.
  std::vector<std::string> Launch(const std::string& language, const fs::path& assets = {}) {
    // Emptied for each launch, so that counts refer to the latest launch alone.
    for (AnalyticsSinkRecording* sink : {&engineSink, &metrics, &attribution, &social})
      sink->entries.clear();
    test::InstallAnalytics(engineSink, metrics, attribution, social);
    Storage::Open(dir_ / "storage.xml");
    std::vector<std::string> loaded;
    {
      // Built without the fixture's configuration, so FlowScenes has no holder to keep across
      // loads. The block ends the engine while the storage is still open.
      test::AppFixture app(/*withDataBase=*/false);
      if (!assets.empty()) Device::SetAssetDirectory(assets);
      Device::SetSystemLanguage(language);
      Device::SetDataDirectory(dir_);
      // Declared after the app and so destroyed before it. The scene builders registered with the
      // engine hold a pointer to this object, so it has to live through all the frames below.
      test::FlowScenes scenes(app);
      RegisterLoaderScene(app.engine);
      app.engine.LoadScene(SceneName::Loader, LoadSceneMode::Single);
      app.Frames(20);
      // Scene names, the hook and the profile copy are all taken here because the scenes and their
      // objects end with the app at the close of this block.
      loaded = test::FlowScenes::Loaded(app.engine);
      if (onLaunched) onLaunched();
      stored = Profile::Data();
    }
    Storage::Close();
    return loaded;
  }

  fs::path dir_;
  AnalyticsSinkRecording engineSink, metrics, attribution, social;
  ProfileData stored;
  std::function<void()> onLaunched;
};

TEST_F(LoaderTest, FirstStartIsSentOnceAndTheRegionKept) {
  EXPECT_EQ(Launch("Russian"), (std::vector<std::string>{"Hog", "Kitchen"}));
  EXPECT_EQ(stored.Region, "Russian");
  EXPECT_TRUE(stored.IsFirstStart);
  for (const AnalyticsSinkRecording* sink : {&engineSink, &metrics, &social}) {
    const std::vector<Entry> events = sink->Events();
    const auto first = std::find_if(events.begin(), events.end(),
                                    [](const Entry& e) { return e.name == "first_start"; });
    ASSERT_NE(first, events.end());
    EXPECT_EQ(Param(*first, "user_locale"), "Russian");
    EXPECT_EQ(Count(EventNames(*sink), "first_start"), 1);
  }
  // The region is recorded as a profile attribute, so the raw entries are walked and filtered by
  // kind.
  int regions = 0;
  for (const Entry& e : metrics.entries) {
    if (e.kind == AnalyticsSinkRecording::Kind::Profile && e.name == "region") {
      ++regions;
      EXPECT_EQ(Param(e, "value"), "Russian");
    }
  }
  EXPECT_EQ(regions, 1);

  // The next launch, on a device now set to German, keeps the first answer.
  Launch("German");
  EXPECT_EQ(stored.Region, "Russian");
  // The sinks were cleared by the second launch, so a count of 0 means that it sent no first_start
  // of its own.
  for (const AnalyticsSinkRecording* sink : {&engineSink, &metrics, &social})
    EXPECT_EQ(Count(EventNames(*sink), "first_start"), 0);
  for (const Entry& e : metrics.entries)
    EXPECT_NE(e.name, "region");
}

TEST_F(LoaderTest, ALaunchReportsItsSessionGameStartAndLevelToEveryService) {
  Launch("English");
  for (const AnalyticsSinkRecording* sink : {&engineSink, &metrics, &social}) {
    const std::vector<std::string> names = EventNames(*sink);
    for (const char* name : {"start_session", "game_start", "level_started"})
      EXPECT_EQ(Count(names, name), 1) << name << " in a service of " << names.size() << " events";
    // A name that is not found gives end(), which lies after every found position. The counts
    // above already rule that out for game_start and level_started.
    const auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name); };
    EXPECT_LT(at("first_start"), at("game_start"));
    EXPECT_LT(at("game_start"), at("level_started"));
  }
  // The attribution service hears only of the level-4 milestone.
  EXPECT_TRUE(attribution.Events().empty());
}

TEST_F(LoaderTest, AConfigurationWithoutLevelsShowsAMessageInstead) {
  const fs::path assets = dir_ / "assets";
  fs::create_directories(assets / "config");
  // The document stops inside Levels, with no level listed and neither element closed.
  std::ofstream(assets / "config" / "metagame.xml") << "<MetagameConfig><Levels>";
  LogCapture log;
  std::string title;
  // Runs inside Launch, while the message object still exists. A failed ASSERT leaves only this
  // lambda, and the empty title then fails the comparison below.
  onLaunched = [&] {
    SceneObject* message = SceneObject::Find("NoLevelMessage");
    ASSERT_NE(message, nullptr);
    SceneObject* text = message->FindChild("Title");
    ASSERT_NE(text, nullptr);
    title = text->GetComponent<Text>()->text;
  };
  // Loader is still the loaded scene, so no move to the cleanup scene or the game scene took
  // place.
  EXPECT_EQ(Launch("English", assets), std::vector<std::string>{"Loader"});
  EXPECT_EQ(title, "No levels to play");
  EXPECT_TRUE(log.ContainsSubstring("holds no level"));
  EXPECT_TRUE(stored.IsFirstStart) << "the start-up steps before the level still ran";
}

}  // namespace
}  // namespace quill
