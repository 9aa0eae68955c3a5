// The levels a player adds: which folders are taken, which are refused and with what line, in
// which order they come after the shipped ones, and how their differences are drawn.

#include "app/config/added_levels.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/level/daily_picture.hpp"
#include "platform/engine/log.hpp"
#include "support/app_fixture.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;

// Builds real folder trees under the temporary directory and checks what AddedLevels::Find keeps,
// refuses and logs, then how the kept levels join the configuration. Each fixture test starts from
// empty data, more and elsewhere folders, writes levels into them, calls Find and reads the
// outcome through Found and Get. What was found is static state that outlives a test, so TearDown
// resets it as well as deleting the tree. The tests at the end need no folders: they check how
// ConfigFor spreads differences over an added picture and which names IsPlainName takes.
class AddedLevelsFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep trees apart, so tests running in parallel processes
    // do not delete each other's folders.
    dir_ = fs::temp_directory_path() /
           ("quill_added_levels_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a tree left by a run that broke off may still be here; a
    // path that does not exist is no error.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    fs::create_directories(dir_ / "more");
    fs::create_directories(dir_ / "elsewhere");
  }
  void TearDown() override {
    AddedLevels::Reset();
    fs::remove_all(dir_);
  }

  // A level folder as the tools leave it; only its files' presence matters when it is found.
  static void MakeLevel(const fs::path& folder, const std::string& id) {
    fs::create_directories(folder / id);
    // The temporary stream closes at the end of the statement, so the file is complete before Find
    // looks at it.
    std::ofstream(folder / id / (id + ".level"), std::ios::binary) << "QLVL";
  }
  static std::vector<std::string> FoundIds() {
    std::vector<std::string> ids;
    // The order of Found is kept, so comparing these ids checks the order as well as the members.
    for (const AddedLevels::Level& level : AddedLevels::Found())
      ids.push_back(level.LocationID);
    return ids;
  }

  fs::path data() const { return dir_ / "data"; }
  fs::path dir_;
};

TEST_F(AddedLevelsFolders, WhatLiesOutsideItsFolderOrIsNotALevelIsRefusedWithOneLine) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& data, const fs::path& elsewhere)> make;
    const char* why;  // in the one error line, empty when nothing is refused
  };
  const Case cases[] = {
      {"a level folder that is a link out",
       [](const fs::path& data, const fs::path& elsewhere) {
         // The target is a complete level, so being a link is the one thing that can get it
         // refused.
         MakeLevel(elsewhere, "Secret");
         fs::create_directory_symlink(elsewhere / "Secret", data / "Secret");
       },
       "it is a symbolic link"},
      {"a level file that is a link out",
       [](const fs::path& data, const fs::path& elsewhere) {
         MakeLevel(elsewhere, "Secret");
         // Here the folder is a real one and only the file inside it is a link, so a check of the
         // folder alone would let it through.
         fs::create_directories(data / "Secret");
         fs::create_symlink(elsewhere / "Secret" / "Secret.level",
                            data / "Secret" / "Secret.level");
       },
       "Secret.level is a symbolic link"},
      {"a name that is no level name",
       [](const fs::path& data, const fs::path&) { MakeLevel(data, "My Level"); },
       "its name is not a plain level name"},
      {"a name that reads as an option",
       [](const fs::path& data, const fs::path&) { MakeLevel(data, "-x"); },
       "its name is not a plain level name"},
      {"a folder without its level file",
       [](const fs::path& data, const fs::path&) { fs::create_directories(data / "Empty"); },
       "Empty.level is missing"},
      {"a level file that is a folder",
       [](const fs::path& data, const fs::path&) {
         // Creates Odd.level itself as a folder: the expected name exists, but not as a file.
         fs::create_directories(data / "Odd" / "Odd.level");
       },
       "Odd.level is not a file"},
      {"an oversized level file",
       [](const fs::path& data, const fs::path&) {
         MakeLevel(data, "Huge");
         // One byte over the limit: with the 32 MiB the message names, 33554433 bytes. Resizing
         // reaches that length without writing the content out.
         fs::resize_file(data / "Huge" / "Huge.level", AddedLevels::MaxLevelFileBytes + 1);
       },
       "Huge.level is larger than the limit of 32 MiB"},
      {"a stray file",
       [](const fs::path& data, const fs::path&) { std::ofstream(data / "notes.txt") << "hello"; },
       "it is not a folder"},
      {"a hidden half-written import",
       [](const fs::path& data, const fs::path&) { MakeLevel(data, ".Pond.import-12"); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Run by hand so that each case gets an empty tree and no levels from the case before; the
    // path stays the same, as the test's name does.
    TearDown();
    SetUp();
    c.make(data(), dir_ / "elsewhere");
    // A good level beside each bad entry shows that a refusal does not end the search or cost its
    // neighbour.
    MakeLevel(data(), "Zebra");
    LogCapture log;
    AddedLevels::Find({data()});
    EXPECT_EQ(FoundIds(), std::vector<std::string>{"Zebra"});
    int errors = 0;
    for (const LogLine& line : log.Lines()) {
      if (line.level != LogLevel::Error) continue;
      ++errors;
      EXPECT_NE(line.text.find(" refused: "), std::string::npos) << line.text;
      EXPECT_NE(line.text.find(c.why), std::string::npos) << line.text;
    }
    // An empty why starts with the terminating zero, so the hidden import must be passed over
    // without an error. Searching for an empty text succeeds in any line, so this count is what
    // catches an unwanted refusal there.
    EXPECT_EQ(errors, *c.why ? 1 : 0);
  }
}

TEST_F(AddedLevelsFolders, TheDataFolderComesFirstThenTheGivenOneEachInNameOrder) {
  MakeLevel(data(), "Pond");
  MakeLevel(data(), "Attic");
  MakeLevel(dir_ / "more", "Cellar");
  MakeLevel(dir_ / "more", "Pond");
  LogCapture log;
  // The last path leads back to the data folder by another spelling, so comparing the paths as
  // written would not notice the repeat. The missing folder is passed over without an error.
  AddedLevels::Find({data(), dir_ / "more", dir_ / "missing", dir_ / "more" / ".." / "data"});
  // Cellar comes after Pond although it sorts before it: names are ordered within a folder, not
  // across folders.
  EXPECT_EQ(FoundIds(), (std::vector<std::string>{"Attic", "Pond", "Cellar"}));
  // Of two levels with one name, the one from the earlier folder stands.
  EXPECT_EQ(AddedLevels::Get("Pond")->Folder, data() / "Pond");
  EXPECT_EQ(log.Count(LogLevel::Error, "Added level " + (dir_ / "more" / "Pond").string() +
                                           " refused: a level of that name was already added"),
            1);
  // ... and that is the only line: the data folder named again is not looked at twice.
  int errors = 0;
  for (const LogLine& line : log.Lines())
    errors += line.level == LogLevel::Error;
  EXPECT_EQ(errors, 1);
}

TEST_F(AddedLevelsFolders, ARelativeFolderIsTakenFromTheWorkingFolder) {
  MakeLevel(data(), "Pond");
  const fs::path was = fs::current_path();
  fs::current_path(dir_);
  AddedLevels::Find({"data"});
  // The working folder belongs to the whole process. It is put back before the ASSERT, which
  // returns from the test on failure and would otherwise leave the process inside a folder that
  // TearDown deletes.
  fs::current_path(was);
  ASSERT_EQ(FoundIds(), std::vector<std::string>{"Pond"});
  // The stored folder equals the absolute path, so it stays usable after the working folder has
  // changed.
  EXPECT_EQ(AddedLevels::Get("Pond")->Folder, data() / "Pond");
}

TEST_F(AddedLevelsFolders, AddedLevelsComeAfterTheShippedOnesAndTheDailyKeepsToTheShipped) {
  MakeLevel(data(), "Pond");
  MakeLevel(data(), "Attic");
  // The levels are found before the fixture brings up the configuration, which then lists them
  // behind the shipped ones.
  AddedLevels::Find({data()});
  test::AppFixture app;
  const std::vector<LevelConfig>& levels = DataBase::MetagameConfig().Levels;
  // Loading the file directly gives the shipped levels alone, the yardstick for what the holder
  // adds.
  const MetagameConfig shipped = DataBase::LoadFromFile(DataBase::DefaultPath());
  ASSERT_EQ(levels.size(), shipped.Levels.size() + 2);
  for (size_t i = 0; i < shipped.Levels.size(); ++i)
    EXPECT_EQ(levels[i].LocationID, shipped.Levels[i].LocationID) << i;
  EXPECT_EQ(levels[levels.size() - 2].LocationID, "Attic");
  EXPECT_EQ(levels.back().LocationID, "Pond");

  Profile::Initialize();
  // Counts the shipped levels only. With the two added ones counted, the rounds of LevelFor would
  // have another length and would in time reach Attic and Pond.
  const int count = static_cast<int>(shipped.Levels.size());
  const int today = DailyPicture::Today();
  for (int day = today; day < today + 60; ++day) {
    GameOptions::SetupDaily(day);
    EXPECT_EQ(GameOptions::LevelIndex(), DailyPicture::LevelFor(day, count)) << day;
  }
}

TEST(AddedLevels, DifferencesAreDrawnAsTheModelDrawsWhereThePictureHasTheItems) {
  struct Case {
    // How many items the picture has in each class, the hardest class last.
    std::array<int, 5> items;
    std::vector<int> model;
    std::vector<int> expected;
  };
  // Trace of the last case: the model wants one from each of the first three classes, and the
  // third has none. The hardest class with an item to spare is the second, which gives two instead
  // of one, hence 1, 2, 0, 0, 0. With only two items in the whole picture, the result is two
  // differences and not five. A model shorter than five classes still gives five numbers.
  const Case cases[] = {
      {{3, 3, 3, 3, 3}, {0, 0, 1, 2, 2}, {0, 0, 1, 2, 2}},
      // The hardest classes with items to spare make up for those the picture lacks.
      {{1, 1, 1, 1, 1}, {0, 0, 1, 2, 2}, {1, 1, 1, 1, 1}},
      {{6, 0, 0, 0, 0}, {0, 0, 1, 2, 2}, {5, 0, 0, 0, 0}},
      {{0, 0, 0, 0, 2}, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 2}},
      {{2, 2, 0, 0, 0}, {1, 1, 1}, {1, 2, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    LevelBaseConfig model;
    model.RequiredItems = c.model;
    model.RequiredPairsItems = 5;
    model.Kinds = "missing=1 mirrored=2 moved=2";
    // Text and parsed mix are separate fields, so both are filled here to show that both come out
    // empty.
    model.Mix = KindMix::Parse(model.Kinds);
    model.TimeBonus = 50;
    const LevelBaseConfig config = AddedLevels::ConfigFor(c.items, model);
    EXPECT_EQ(config.RequiredItems, c.expected);
    EXPECT_EQ(config.RequiredPairsItems, 5);
    // The shipped picture's mix says nothing of an added picture's art.
    EXPECT_EQ(config.Kinds, "");
    EXPECT_EQ(config.Mix.Total(), 0);
    EXPECT_EQ(config.TimeBonus, 50);
  }
}

TEST(AddedLevels, APlainNameIsSafeAsAFolderAndASceneName) {
  // 64 characters is the longest name accepted; the list below refuses 65.
  const std::vector<std::string> good = {"Pond", "my_level-2", "A", std::string(64, 'x')};
  for (const std::string& name : good)
    EXPECT_TRUE(AddedLevels::IsPlainName(name)) << name;
  // The name with a zero byte is built with its length of 3. Without it the string would end at
  // the zero and become "a", which is a plain name.
  const std::vector<std::string> bad = {"",
                                        "..",
                                        ".",
                                        "a/b",
                                        "a\\b",
                                        "-rf",
                                        "Pond.svg",
                                        "caf\xc3\xa9",
                                        "two words",
                                        std::string("a\0b", 3),
                                        std::string(65, 'x')};
  for (const std::string& name : bad)
    EXPECT_FALSE(AddedLevels::IsPlainName(name)) << name;
}

}  // namespace
}  // namespace quill
