// The --autoplay bot plays the real game, from the Loader on, through the player's input path.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
    const std::string level = Stored("Level");
    return level.empty() ? -1 : std::stoi(level);
  }
  // The text of a profile element as stored; empty when it is not there.
  std::string Stored(const std::string& element) const {
    std::smatch m;
    const std::string store = Read(dir_ / "storage.xml");
    const std::regex value("&lt;" + element + "&gt;([^&]*)&lt;/" + element + "&gt;");
    return std::regex_search(store, m, value) ? std::string(m[1]) : std::string();
  }
  int Count(const std::string& text, const std::string& what) const {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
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

// Three levels played by the bot, with the hint button pressed now and then during the first:
// the record adds up what the run did, as the log and the analytics tell it.
TEST_F(AutoPlayRun, TheRecordAddsUpThreeLevelsOfPlay) {
  const fs::path script = dir_ / "script.txt";
  {
    std::ofstream out(script);
    out << "wait 4\ndump " << (dir_ / "play.json").string() << "\nquit\n";
  }
  ASSERT_EQ(Run("--screen 540x960 --script " + script.string()), 0) << Log();
  const nlohmann::json dump = nlohmann::json::parse(Read(dir_ / "play.json"), nullptr, false);
  const nlohmann::json* hint = nullptr;
  if (dump.is_object())
    for (const nlohmann::json& dialog : dump["dialogs"])
      for (const nlohmann::json& button : dialog["buttons"])
        if (button.value("name", "") == "HintButton") hint = &button;
  ASSERT_NE(hint, nullptr) << dump.dump();
  {
    std::ofstream out(script);
    for (int i = 0; i < 12; ++i)
      out << "wait 0.3\ntap " << (*hint)["x"].get<float>() << " " << (*hint)["y"].get<float>()
          << "\n";
  }
  fs::remove(dir_ / "log.txt");
  fs::remove_all(dir_ / "analytics");
  ASSERT_EQ(Run("--screen 540x960 --autoplay 3 --frames 100000 --script " + script.string()), 0)
      << Log();

  const std::string log = Log();
  const std::regex won(R"(won in ([\d.]+) s of play with \d+ wrong taps, (\d+) differences)");
  std::vector<double> times;
  int differences = 0;
  for (auto it = std::sregex_iterator(log.begin(), log.end(), won); it != std::sregex_iterator();
       ++it) {
    times.push_back(std::stod((*it)[1]));
    differences += std::stoi((*it)[2]);
  }
  ASSERT_EQ(times.size(), 3u) << log;
  const int hints = Count(Read(dir_ / "analytics" / "engine.jsonl"), "\"hint_used\"");
  ASSERT_GT(hints, 0) << "the script's taps on the hint button gave no hint";

  EXPECT_EQ(Stored("LevelsWon"), "3");
  EXPECT_EQ(Stored("DifferencesFound"), std::to_string(differences));
  EXPECT_EQ(Stored("HintsUsed"), std::to_string(hints));
  // The log writes times to a tenth of a second.
  const double best = *std::min_element(times.begin(), times.end());
  const double total = times[0] + times[1] + times[2];
  EXPECT_NEAR(std::stod(Stored("BestLevelTime")), best, 0.051);
  EXPECT_NEAR(std::stod(Stored("TotalLevelTime")), total, 0.151);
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
