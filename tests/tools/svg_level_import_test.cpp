// The level tools as a player of the installed game runs them: without -o they write into the
// player's data folder, where the game looks for added levels, and a picture refused on the
// way leaves the level that was there as it was.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "support/read_all.hpp"

namespace {

namespace fs = std::filesystem;

class PlayerLevelTools : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quill_level_tools_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "home");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs a tool with the given environment; its output is kept in out_.
  int Run(const std::string& env, const std::string& tool, const std::string& args) {
    const fs::path out = dir_ / "out.txt";
    const int status = std::system(("env -u XDG_DATA_HOME HOME=" + (dir_ / "home").string() + " " +
                                    env + " " + tool + " " + args + " > " + out.string() + " 2>&1")
                                       .c_str());
    out_ = quill::test::ReadAll(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Xdg() const { return "XDG_DATA_HOME=" + (dir_ / "xdg").string(); }
  fs::path Levels() const { return dir_ / "xdg" / "quillmere" / "levels"; }
  static fs::path Pond() {
    return fs::path(QUILLMERE_SOURCE_DIR) / "tests/support/levels/Pond.svg";
  }

  fs::path dir_;
  std::string out_;
};

TEST_F(PlayerLevelTools, AnSvgIsImportedIntoTheDataFolderInOneCommand) {
  ASSERT_EQ(Run(Xdg(), QUILLMERE_HOGIMPORT, Pond().string()), 0) << out_;
  const fs::path level = Levels() / "Pond" / "Pond.level";
  ASSERT_TRUE(fs::is_regular_file(level)) << out_;
  for (const char* picture : {"water.png", "duck.png", "fish.png"})
    EXPECT_TRUE(fs::is_regular_file(Levels() / "Pond" / picture)) << picture;
  EXPECT_NE(out_.find("level Pond is in " + (Levels() / "Pond").string()), std::string::npos)
      << out_;
  EXPECT_EQ(Run(std::string(), QUILLMERE_HOGIMPORT, "--check " + level.string()), 0) << out_;

  // Without XDG_DATA_HOME the data folder is in the home folder, as the game's is.
  ASSERT_EQ(Run(std::string(), QUILLMERE_HOGIMPORT, Pond().string()), 0) << out_;
  EXPECT_TRUE(fs::is_regular_file(dir_ / "home/.local/share/quillmere/levels/Pond/Pond.level"));
}

TEST_F(PlayerLevelTools, ARefusedPictureLeavesTheLevelThatWasThere) {
  ASSERT_EQ(Run(Xdg(), QUILLMERE_HOGIMPORT, Pond().string()), 0) << out_;
  const fs::path level = Levels() / "Pond" / "Pond.level";
  const std::string before = quill::test::ReadAll(level);

  // The same name, now with a text the game could not translate.
  fs::create_directories(dir_ / "edit");
  std::string svg = quill::test::ReadAll(Pond());
  svg.replace(svg.find("</svg>"), 6,
              "<g id=\"sign\" data-type=\"element\" data-difficulty=\"0\" "
              "data-variant=\"0\"><text x=\"9\" y=\"9\">Hi</text></g></svg>");
  std::ofstream(dir_ / "edit" / "Pond.svg") << svg;
  EXPECT_EQ(Run(Xdg(), QUILLMERE_HOGIMPORT, (dir_ / "edit" / "Pond.svg").string()), 1) << out_;
  EXPECT_NE(out_.find("<text>"), std::string::npos) << out_;
  EXPECT_EQ(quill::test::ReadAll(level), before);
  // Nothing half-written is left beside it.
  int entries = 0;
  for ([[maybe_unused]] const fs::directory_entry& e : fs::directory_iterator(Levels()))
    ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(PlayerLevelTools, APictureKeptInItsLevelFolderSurvivesItsImport) {
  ASSERT_EQ(Run(Xdg(), QUILLMERE_HOGIMPORT, Pond().string()), 0) << out_;
  const fs::path kept = Levels() / "Pond" / "Pond.svg";
  fs::copy_file(Pond(), kept);
  ASSERT_EQ(Run(Xdg(), QUILLMERE_HOGIMPORT, kept.string()), 0) << out_;
  EXPECT_EQ(quill::test::ReadAll(kept), quill::test::ReadAll(Pond()));
  EXPECT_TRUE(fs::is_regular_file(Levels() / "Pond" / "Pond.level"));
}

TEST_F(PlayerLevelTools, AFileNameTheGameCouldNotTakeIsRefusedBeforeAnythingIsWritten) {
  fs::copy_file(Pond(), dir_ / "my pond.svg");
  for (const char* tool : {QUILLMERE_HOGIMPORT, QUILLMERE_HOGEXPORT}) {
    SCOPED_TRACE(tool);
    EXPECT_EQ(Run(Xdg(), tool, "'" + (dir_ / "my pond.svg").string() + "'"), 1) << out_;
    EXPECT_NE(out_.find("\"my pond\" cannot name a level"), std::string::npos) << out_;
    EXPECT_FALSE(fs::exists(Levels()));
  }
}

TEST_F(PlayerLevelTools, ExportThenImportAlsoEndsInTheDataFolder) {
  ASSERT_EQ(Run(Xdg(), QUILLMERE_HOGEXPORT, Pond().string()), 0) << out_;
  const fs::path description = Levels() / "Pond" / "Pond.xml";
  ASSERT_TRUE(fs::is_regular_file(description)) << out_;
  ASSERT_EQ(Run(Xdg(), QUILLMERE_HOGIMPORT, description.string()), 0) << out_;
  EXPECT_TRUE(fs::is_regular_file(Levels() / "Pond" / "Pond.level")) << out_;
}

}  // namespace
