// Levels a player adds, played by the real game: found in the data folder's levels/ and in
// --levels DIR, played after the shipped ones without moving them, and refused one by one
// with a line when their files are not sound, the others still played.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/config/data_base.hpp"
#include "differences/level_file.hpp"
#include "support/read_all.hpp"
#include "support/shipped_levels.hpp"
#include "support/stored_files.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using test::ShippedLevels;

class AddedPictureScenes : public ::testing::Test {
 protected:
  // Two small levels imported once, as a player's tool would: Pond, and Lagoon, the same
  // picture under another name (it sorts first, so it comes before Pond).
  static void SetUpTestSuite() {
    built_ = fs::temp_directory_path() / ("quill_added_built_" + std::to_string(::getpid()));
    fs::remove_all(built_);
    fs::create_directories(built_);
    const fs::path svg = fs::path(QUILLMERE_SOURCE_DIR) / "tests/support/levels/Pond.svg";
    fs::copy_file(svg, built_ / "Lagoon.svg");
    for (const fs::path& picture : {svg, built_ / "Lagoon.svg"}) {
      const std::string id = picture.stem().string();
      ASSERT_EQ(Shell(std::string(QUILLMERE_HOGIMPORT) + " " + picture.string() + " -o " +
                      (built_ / id / (id + ".level")).string() + " > /dev/null 2>&1"),
                0)
          << id;
    }
  }
  static void TearDownTestSuite() { fs::remove_all(built_); }

  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quill_added_scenes_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(data() / "levels");
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path data() const { return dir_ / "data"; }
  // A copy of a built level in folder, under the name `as` (its level file renamed with it).
  static fs::path Place(const std::string& id, const fs::path& folder, std::string as = {}) {
    if (as.empty()) as = id;
    const fs::path target = folder / as;
    fs::create_directories(target);
    for (const fs::directory_entry& e : fs::directory_iterator(built_ / id)) {
      const std::string name = e.path().filename().string();
      fs::copy_file(e.path(), target / (name == id + ".level" ? as + ".level" : name));
    }
    return target;
  }
  int Run(const std::string& args) {
    return Shell(std::string(QUILLMERE_BINARY) + " --headless --seed 11 --data-dir " +
                 data().string() + " " + args + " > /dev/null 2>&1");
  }
  std::string Log() const { return test::ReadAll(data() / "log.txt"); }
  std::vector<std::string> WonLevels() const { return test::WonLevels(Log()); }
  // The log's error lines that name text (and, when given, also hold also).
  std::vector<std::string> ErrorsNaming(const std::string& text,
                                        const std::string& also = {}) const {
    std::vector<std::string> lines;
    std::istringstream in(Log());
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("[error]") && line.find(text) != std::string::npos &&
          line.find(also) != std::string::npos)
        lines.push_back(line);
    }
    return lines;
  }

  static inline fs::path built_;
  fs::path dir_;
};

TEST_F(AddedPictureScenes, APlayersLevelIsPlayedAfterTheShippedOnesWhichKeepTheirNumbers) {
  const int shipped = static_cast<int>(ShippedLevels().size());
  ASSERT_GE(shipped, 3);
  Place("Pond", data() / "levels");
  // Every shipped level done: the added one is next, then the draw among them all.
  test::WriteProfileStore(data() / "storage.xml", shipped);
  ASSERT_EQ(Run("--autoplay 1 --frames 4000"), 0) << Log();
  EXPECT_EQ(WonLevels(), std::vector<std::string>{"Pond"}) << Log();
  EXPECT_NE(Log().find("autoplay: level " + std::to_string(shipped + 1) + " (Pond) won"),
            std::string::npos);
  EXPECT_NE(test::ReadAll(data() / "storage.xml")
                .find("Level&gt;" + std::to_string(shipped + 1) + "&lt;"),
            std::string::npos);

  // A player part of the way through plays the shipped level saved, as without the added one.
  fs::remove(data() / "log.txt");
  test::WriteProfileStore(data() / "storage.xml", 1);
  ASSERT_EQ(Run("--autoplay 2 --frames 6000"), 0) << Log();
  EXPECT_EQ(WonLevels(), (std::vector<std::string>{ShippedLevels()[1], ShippedLevels()[2]}))
      << Log();
}

TEST_F(AddedPictureScenes, ABrokenAddedLevelIsRefusedWithOneLineAndTheOthersPlay) {
  struct Case {
    const char* name;
    std::string folder;  // the broken level's folder name
    std::function<void(const fs::path& broken, const fs::path& outside)> damage;
    const char* why;
  };
  const std::string shippedName = ShippedLevels().front();
  const Case cases[] = {
      {"a level file that is not one", "Lagoon",
       [](const fs::path& broken, const fs::path&) {
         std::ofstream(broken / "Lagoon.level", std::ios::binary) << "QLVL not really";
       },
       "refused: "},
      {"a picture linked from outside its folder", "Lagoon",
       [](const fs::path& broken, const fs::path& outside) {
         fs::rename(broken / "duck.png", outside / "duck.png");
         fs::create_symlink(outside / "duck.png", broken / "duck.png");
       },
       "picture duck.png is a symbolic link"},
      {"a second version's picture linked from outside its folder", "Lagoon",
       [](const fs::path& broken, const fs::path& outside) {
         fs::rename(broken / "fish_v1.png", outside / "fish_v1.png");
         fs::create_symlink(outside / "fish_v1.png", broken / "fish_v1.png");
       },
       "group \"fish\" variant look layer Image picture fish_v1.png is a symbolic link"},
      {"a picture larger than its layer", "Lagoon",
       [](const fs::path& broken, const fs::path&) {
         fs::copy_file(broken / "water.png", broken / "duck.png",
                       fs::copy_options::overwrite_existing);
       },
       "picture duck.png is 1280 x 800 px"},
      {"a picture that does not decode", "Lagoon",
       [](const fs::path& broken, const fs::path&) {
         std::string head = test::ReadAll(broken / "duck.png").substr(0, 33);
         std::ofstream(broken / "duck.png", std::ios::binary) << head << "not the rest";
       },
       "picture duck.png cannot be decoded"},
      {"a picture with nothing to find", "Lagoon",
       [](const fs::path& broken, const fs::path&) {
         LevelFile scenery;
         scenery.Name = "Lagoon";
         scenery.Width = 1280;
         scenery.Height = 800;
         LevelFile::Group water;
         water.Name = water.ID = "water";
         water.WorldRect = scenery.PictureRect();
         water.Layers.push_back({LevelFile::LayerType::Image, "water.png", water.WorldRect,
                                 LevelFile::MaterialType::Standard, ""});
         scenery.Groups.push_back(water);
         std::string problem;
         ASSERT_TRUE(scenery.Write(broken / "Lagoon.level", problem)) << problem;
       },
       "it holds no item to find"},
      {"pictures too large once decoded", "Lagoon",
       [](const fs::path& broken, const fs::path&) {
         // Seventeen layers of the whole 1280 x 800 water: 17.4 million pixels from one small
         // file, as a crafted level could hold a huge plain picture.
         std::optional<LevelFile> level = LevelFile::Load(broken / "Lagoon.level");
         ASSERT_TRUE(level.has_value());
         for (int i = 0; i < 17; ++i) {
           LevelFile::Group sheet;
           sheet.Name = sheet.ID = "sheet" + std::to_string(i);
           sheet.WorldRect = level->PictureRect();
           sheet.Layers.push_back({LevelFile::LayerType::Image, "water.png", sheet.WorldRect,
                                   LevelFile::MaterialType::Standard, ""});
           level->Groups.push_back(sheet);
         }
         std::string problem;
         ASSERT_TRUE(level->Write(broken / "Lagoon.level", problem)) << problem;
       },
       "its pictures come to more than 16 million pixels decoded"},
      {"a shipped level's name", shippedName, [](const fs::path&, const fs::path&) {},
       "the game has a level or scene of that name"},
      {"a scene's name", "Loader", [](const fs::path&, const fs::path&) {},
       "the game has a level or scene of that name"},
  };
  const int shipped = static_cast<int>(ShippedLevels().size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    fs::create_directories(dir_ / "outside");
    c.damage(Place("Lagoon", data() / "levels", c.folder), dir_ / "outside");
    Place("Pond", data() / "levels");
    test::WriteProfileStore(data() / "storage.xml", shipped);
    ASSERT_EQ(Run("--autoplay 1 --frames 4000"), 0) << Log();
    EXPECT_EQ(WonLevels(), std::vector<std::string>{"Pond"}) << Log();
    // One refusal; a picture that does not decode also has the decoder's own line, as a
    // shipped level's has.
    const std::vector<std::string> errors =
        ErrorsNaming((data() / "levels" / c.folder).string() + "/", " refused: ");
    ASSERT_EQ(errors.size(), 1u) << Log();
    EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
  }
}

TEST_F(AddedPictureScenes, LevelsFromTheGivenFolderComeAfterThoseOfTheDataFolder) {
  const int shipped = static_cast<int>(ShippedLevels().size());
  const fs::path more = dir_ / "more";
  Place("Pond", more);
  Place("Lagoon", data() / "levels");
  test::WriteProfileStore(data() / "storage.xml", shipped);
  ASSERT_EQ(Run("--levels " + more.string() + " --autoplay 2 --frames 8000"), 0) << Log();
  EXPECT_EQ(WonLevels(), (std::vector<std::string>{"Lagoon", "Pond"})) << Log();

  // A folder that is not there is said so, and the game plays on.
  fs::remove(data() / "log.txt");
  test::WriteProfileStore(data() / "storage.xml", shipped);
  ASSERT_EQ(Run("--levels " + (dir_ / "none").string() + " --autoplay 1 --frames 4000"), 0)
      << Log();
  EXPECT_EQ(WonLevels(), std::vector<std::string>{"Lagoon"}) << Log();
  EXPECT_EQ(ErrorsNaming("--levels " + (dir_ / "none").string() + " is not a folder").size(), 1u)
      << Log();
}

}  // namespace
}  // namespace quill
