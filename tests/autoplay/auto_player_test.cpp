// The --autoplay bot plays the real game, from the Loader on, through the player's input path.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "support/stored_files.hpp"

namespace {

namespace fs = std::filesystem;

class AutoPlayRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quill_autoplay_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Exit code of one headless run with the given extra arguments.
  int Run(const std::string& args) {
    const std::string cmd = std::string(QUILLMERE_BINARY) + " --headless --seed 11 --data-dir " +
                            dir_.string() + " " + args + " > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Read(const fs::path& file) const { return quill::test::ReadAll(file); }
  std::string Log() const { return Read(dir_ / "log.txt"); }

  // The levels the bot reports won, in order, by their picture scene.
  std::vector<std::string> WonLevels() const { return quill::test::WonLevels(Log()); }

  int StoredLevel() const {
    std::smatch m;
    const std::string store = Read(dir_ / "storage.xml");
    const std::regex level(R"(&lt;Level&gt;(\d+)&lt;/Level&gt;)");
    return std::regex_search(store, m, level) ? std::stoi(m[1]) : -1;
  }

  fs::path dir_;
};

TEST_F(AutoPlayRun, PlaysTheFirstLevelsInOrderAndKeepsTheProgress) {
  ASSERT_EQ(Run("--autoplay 3"), 0) << Log();
  EXPECT_EQ(WonLevels(), (std::vector<std::string>{"Kitchen", "Garden", "Aquarium"})) << Log();
  // The last win is recorded before the bot quits.
  EXPECT_EQ(StoredLevel(), 3);
  EXPECT_EQ(Log().find("[error]"), std::string::npos) << Log();
  // Some of its taps miss on purpose, and the level is won all the same.
  EXPECT_NE(Log().find("won in"), std::string::npos);
  EXPECT_TRUE(std::regex_search(Log(), std::regex(R"(with [1-9]\d* wrong taps)"))) << Log();
}

TEST_F(AutoPlayRun, OnceEveryLevelIsDonePlaysRandomLevelsButNeverTheLast) {
  ASSERT_EQ(Run("--autoplay 1"), 0) << Log();
  // The same profile with every configured level completed.
  std::string store = Read(dir_ / "storage.xml");
  store = std::regex_replace(store, std::regex(R"(&lt;Level&gt;\d+&lt;/Level&gt;)"),
                             "&lt;Level&gt;36&lt;/Level&gt;");
  std::ofstream(dir_ / "storage.xml") << store;
  fs::remove(dir_ / "log.txt");

  ASSERT_EQ(Run("--autoplay 4"), 0) << Log();
  const auto won = WonLevels();
  ASSERT_EQ(won.size(), 4u) << Log();
  for (const std::string& level : won)
    EXPECT_NE(level, "SkiLodge") << Log();
  // Replays never lower the stored level.
  EXPECT_EQ(StoredLevel(), 36);
}

TEST_F(AutoPlayRun, ARunThatEndsShortOfItsLevelsFails) {
  EXPECT_EQ(Run("--autoplay 2 --frames 20"), 1);
  EXPECT_NE(Log().find("autoplay: the run ended after 0 of 2 levels"), std::string::npos) << Log();
}

}  // namespace
