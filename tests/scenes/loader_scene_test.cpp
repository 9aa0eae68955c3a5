// The start-up scene keeps the player's profile across runs, through the storage file.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "flow/flow_scenes.hpp"
#include "platform/engine/date_time.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/xml/xml.hpp"
#include "scenes/loader_scene.hpp"
#include "support/app_fixture.hpp"
#include "support/read_all.hpp"
#include "support/stored_files.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;

class LoaderRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quill_loader_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    Storage::Close();
    fs::remove_all(dir_);
  }

  fs::path StorageFile() const { return dir_ / "storage.xml"; }

  // One run of the game: open the store, start in the Loader scene, play some frames, quit.
  void Run(int frames, const char* language = "English", bool pauseOnce = false) {
    Storage::Open(StorageFile());
    {
      test::AppFixture app(/*withDataBase=*/false);
      Device::SetSystemLanguage(language);
      Device::SetDataDirectory(dir_);  // analytics and reminders land in the run's own folder
      // The first level is loaded on the way, into stand-ins for its scenes.
      test::FlowScenes scenes(app);
      RegisterLoaderScene(app.engine);
      app.engine.LoadScene("Loader", LoadSceneMode::Single);
      app.Frames(frames);
      if (pauseOnce) {
        app.engine.QueueInput(InputEvent{InputEvent::Kind::Pause});
        app.Frames(1);
        pausedText_ = Storage::GetString(Profile::Key);
        app.engine.QueueInput(InputEvent{InputEvent::Kind::Resume});
      }
      app.Frames(1);
    }
    Storage::Close();
  }

  // The stored entries, read back from the file as the next run would see them.
  std::map<std::string, std::string> Stored() const { return test::StoredEntries(StorageFile()); }

  fs::path dir_;
  std::string pausedText_;
};

TEST_F(LoaderRun, ARunLeavesAProfileTheNextRunLoads) {
  Run(60, "Russian");
  const auto entries = Stored();
  ASSERT_TRUE(entries.count(Profile::Key));
  const ProfileData saved = XML::DeserializeFromString<ProfileData>(entries.at(Profile::Key));
  EXPECT_EQ(saved.Language, LanguageType::Ru);
  EXPECT_EQ(saved.FreeHint, 4);

  // Progress made in one run is there in the next.
  Storage::Open(StorageFile());
  ProfileData changed = saved;
  changed.Level = 2;
  Storage::SetString(Profile::Key, XML::SerializeToString(changed));
  Storage::Close();
  Run(5);
  EXPECT_EQ(XML::DeserializeFromString<ProfileData>(Stored().at(Profile::Key)).Level, 2);
}

TEST_F(LoaderRun, TheFreeHintTimerRunsOnWhileTheGameIsClosed) {
  Run(5);
  // Every run's clock stands at the same moment: make the stored profile one hour older.
  const float now = static_cast<float>(DateTime::FromCivil(2026, 12, 23, 10, 0, 0) -
                                       DateTime::FromCivil(2017, 1, 1));
  ProfileData saved = XML::DeserializeFromString<ProfileData>(Stored().at(Profile::Key));
  saved.LastTime = now - 3600;
  saved.NextFreeHintTimer = 7200;
  Storage::Open(StorageFile());
  Storage::SetString(Profile::Key, XML::SerializeToString(saved));
  Storage::Close();
  Run(5);
  const ProfileData after = XML::DeserializeFromString<ProfileData>(Stored().at(Profile::Key));
  // Global time is a float of about 3e8 s: it moves in steps of 32 s.
  EXPECT_NEAR(after.NextFreeHintTimer, 3600, 64);
}

TEST_F(LoaderRun, PauseSavesWithTime) {
  Run(10, "English", /*pauseOnce=*/true);
  ASSERT_FALSE(pausedText_.empty()) << "saved when the app went to the background";
  EXPECT_NO_THROW(XML::DeserializeFromString<ProfileData>(pausedText_));
}

TEST_F(LoaderRun, UnreadableProfileIsKeptAsideAndTheRunGoesOn) {
  // Not XML, and text the store holds as it is.
  const std::string garbage = "not <xml at all & ";
  Storage::Open(StorageFile());
  Storage::SetString(Profile::Key, garbage);
  Storage::Close();

  LogCapture log;
  Run(60);
  EXPECT_TRUE(log.ContainsSubstring("FIX Profile"));

  const auto entries = Stored();
  ASSERT_TRUE(entries.count(Profile::UnreadableKey));
  EXPECT_EQ(entries.at(Profile::UnreadableKey), garbage);
  ASSERT_TRUE(entries.count(Profile::Key));
  EXPECT_NO_THROW(XML::DeserializeFromString<ProfileData>(entries.at(Profile::Key)));

  // A later run reads the new profile and leaves the kept copy alone.
  LogCapture second;
  Run(5);
  EXPECT_FALSE(second.ContainsSubstring("FIX Profile"));
  EXPECT_EQ(Stored().at(Profile::UnreadableKey), garbage);
}

using test::ReadAll;

// The executable end to end: a Russian device gets a Russian profile that --print-profile shows,
// and an unreadable profile is kept aside while the game starts anyway.
TEST_F(LoaderRun, TheGameKeepsAndPrintsItsProfile) {
  const std::string exe = QUILLMERE_BINARY;
  const std::string data = " --data-dir " + dir_.string();
  const std::string quiet = " >/dev/null 2>&1";
  ASSERT_EQ(std::system((exe + " --headless --frames 60 --lang Russian" + data + quiet).c_str()),
            0);
  const fs::path printed = dir_ / "printed.xml";
  ASSERT_EQ(std::system((exe + " --print-profile" + data + " >" + printed.string()).c_str()), 0);
  const ProfileData shown = XML::DeserializeFromString<ProfileData>(ReadAll(printed));
  EXPECT_EQ(shown.Language, LanguageType::Ru);
  EXPECT_EQ(shown.VersionInt, 1);

  std::map<std::string, std::string> entries = Stored();
  entries[Profile::Key] = "garbage";
  ASSERT_TRUE(Storage::WriteFileAtomically(StorageFile(), Storage::Serialize(entries)));
  EXPECT_EQ(std::system((exe + " --headless --frames 60" + data + quiet).c_str()), 0);
  EXPECT_NE(ReadAll(dir_ / "log.txt").find("FIX Profile"), std::string::npos);
  EXPECT_EQ(Stored().at(Profile::UnreadableKey), "garbage");
}

// Printing the profile only looks: on a damaged store it says so and exits 1, and the data folder
// is left byte for byte as it was (no copy set aside); a folder that does not exist is not made.
TEST_F(LoaderRun, PrintingTheProfileWritesNothing) {
  const std::string exe = QUILLMERE_BINARY;
  const std::string damaged = "<storage><entry key=\"ProfileData\">&lt;Profile";
  std::ofstream(StorageFile(), std::ios::binary) << damaged;
  const fs::path err = fs::temp_directory_path() / ("quill_print_" + std::to_string(::getpid()));
  const int status = std::system(
      (exe + " --print-profile --data-dir " + dir_.string() + " >/dev/null 2>" + err.string())
          .c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(ReadAll(err).find("left as it is"), std::string::npos) << ReadAll(err);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"storage.xml"});
  EXPECT_EQ(ReadAll(StorageFile()), damaged);

  const fs::path missing = dir_ / "never-made";
  EXPECT_EQ(
      WEXITSTATUS(std::system(
          (exe + " --print-profile --data-dir " + missing.string() + " >/dev/null 2>&1").c_str())),
      1);
  EXPECT_FALSE(fs::exists(missing));
  fs::remove(err);
}

// The Monetisation check scene buys for real, on a copy of the player's profile: after a
// purchase the player's store is byte for byte what it was.
TEST_F(LoaderRun, TheMonetisationPageLeavesThePlayersStoreAlone) {
  const std::string exe = QUILLMERE_BINARY;
  const std::string data = " --data-dir " + dir_.string();
  ASSERT_EQ(std::system((exe + " --headless --frames 60" + data + " >/dev/null 2>&1").c_str()), 0);
  const std::string before = ReadAll(StorageFile());
  ASSERT_NE(before.find("ProfileData"), std::string::npos);
  // Buy 5 hints, then Buy on the sandbox's sheet (540 x 960, origin lower left).
  const fs::path script = dir_ / "buy.txt";
  std::ofstream(script) << "frames 30\ntap 270 420\nframes 30\ntap 392 57\nframes 60\nquit\n";
  ASSERT_EQ(std::system((exe + " --headless --screen 540x960 --scene Monetisation --script " +
                         script.string() + data + " >/dev/null 2>&1")
                            .c_str()),
            0);
  EXPECT_NE(ReadAll(dir_ / "log.txt").find("ProcessPurchase: PASS"), std::string::npos)
      << "the purchase went through";
  EXPECT_EQ(ReadAll(StorageFile()), before);
}

}  // namespace
}  // namespace quill
