// A level whose scene cannot be built never holds the player up: the real game, on a copy of
// its assets with some levels damaged, goes on to the levels that can be played, and says so
// when none is left.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/config/data_base.hpp"
#include "app/profile/profile_data.hpp"
#include "platform/engine/storage.hpp"
#include "platform/engine/xml/xml.hpp"
#include "support/shipped_levels.hpp"
#include "support/stored_files.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;

// The three ways a level can be found broken: at registration (the file's start), when its
// scene is built (a picture missing), and when its pictures are decoded.
enum class Damage { Header, MissingPicture, BadPicture };

using test::ShippedLevels;

class RefusedLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quill_refused_levels_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(data());
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path data() const { return dir_ / "data"; }
  fs::path assets() const { return dir_ / "assets"; }

  // The built assets, linked rather than copied, with the given levels damaged.
  void MakeAssets(const std::map<std::string, Damage>& damaged) {
    const fs::path built = QUILLMERE_ASSET_DIR;
    fs::create_directories(assets() / "levels");
    for (const fs::directory_entry& e : fs::directory_iterator(built)) {
      if (e.path().filename() != "levels")
        fs::create_symlink(e.path(), assets() / e.path().filename());
    }
    for (const fs::directory_entry& e : fs::directory_iterator(built / "levels")) {
      const std::string id = e.path().filename().string();
      const auto it = damaged.find(id);
      if (it == damaged.end()) {
        fs::create_directory_symlink(e.path(), assets() / "levels" / id);
        continue;
      }
      const fs::path copy = assets() / "levels" / id;
      fs::create_directories(copy);
      for (const fs::directory_entry& f : fs::directory_iterator(e.path()))
        fs::create_symlink(f.path(), copy / f.path().filename());
      const fs::path level = copy / (id + ".level");
      // One of the level's pictures: the first by name.
      fs::path picture;
      for (const fs::directory_entry& f : fs::directory_iterator(copy)) {
        if (f.path().extension() == ".png" && (picture.empty() || f.path() < picture))
          picture = f.path();
      }
      switch (it->second) {
        case Damage::Header:
          fs::remove(level);
          std::ofstream(level, std::ios::binary) << "QLVL not really";
          break;
        case Damage::MissingPicture:
          ASSERT_TRUE(fs::remove(picture)) << id;
          break;
        case Damage::BadPicture:
          ASSERT_TRUE(fs::remove(picture)) << id;
          std::ofstream(picture, std::ios::binary) << "\x89PNG\r\n\x1a\n but not a picture";
          break;
      }
    }
  }

  // A store holding a profile that has completed `level` levels.
  void StoreProfile(int level, LanguageType language = LanguageType::En) {
    test::WriteProfileStore(data() / "storage.xml", level, language);
  }

  // Exit code of a headless run on the damaged assets; frames bound a run that gets stuck.
  int Run(const std::string& args) {
    const std::string cmd = std::string(QUILLMERE_BINARY) + " --headless --seed 11 --assets " +
                            assets().string() + " --data-dir " + data().string() + " " + args +
                            " > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Log() const { return test::ReadAll(data() / "log.txt"); }
  std::vector<std::string> WonLevels() const { return test::WonLevels(Log()); }

  fs::path dir_;
};

TEST_F(RefusedLevels, APlayerWhoseSavedLevelIsRefusedGoesOnToTheNextPlayableOne) {
  struct Case {
    const char* name;
    std::map<std::string, Damage> damaged;
    std::string played;
  };
  const std::vector<std::string>& levels = ShippedLevels();
  ASSERT_GE(levels.size(), 4u);
  const std::vector<Case> cases = {
      {"a picture missing", {{levels[1], Damage::MissingPicture}}, levels[2]},
      {"a picture that does not decode", {{levels[1], Damage::BadPicture}}, levels[2]},
      {"two in a row, one refused at start-up",
       {{levels[1], Damage::Header}, {levels[2], Damage::MissingPicture}},
       levels[3]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    MakeAssets(c.damaged);
    StoreProfile(1);
    ASSERT_EQ(Run("--autoplay 1 --frames 4000"), 0) << Log();
    EXPECT_EQ(WonLevels(), std::vector<std::string>{c.played}) << Log();
  }
}

TEST_F(RefusedLevels, TheRandomDrawSkipsRefusedLevels) {
  // Every level done, and all but three of those the draw can give (the last never comes) are
  // damaged.
  const std::vector<std::string>& levels = ShippedLevels();
  ASSERT_GE(levels.size(), 12u);
  const std::set<std::string> playable = {levels[7], levels[10],
                                          levels.size() > 20 ? levels[20] : levels[1]};
  std::map<std::string, Damage> damaged;
  const Damage kinds[] = {Damage::Header, Damage::MissingPicture, Damage::BadPicture};
  int n = 0;
  for (const std::string& id : levels) {
    if (!playable.count(id) && id != levels.back()) damaged[id] = kinds[n++ % 3];
  }
  MakeAssets(damaged);
  StoreProfile(static_cast<int>(levels.size()));
  ASSERT_EQ(Run("--autoplay 3 --frames 8000"), 0) << Log();
  const std::vector<std::string> won = WonLevels();
  ASSERT_EQ(won.size(), 3u) << Log();
  for (const std::string& level : won)
    EXPECT_TRUE(playable.count(level)) << level << " was not one to play\n" << Log();
}

TEST_F(RefusedLevels, WithNoLevelLeftAScreenSaysSo) {
  std::map<std::string, Damage> damaged;
  const Damage kinds[] = {Damage::MissingPicture, Damage::Header, Damage::BadPicture};
  int n = 0;
  for (const std::string& id : ShippedLevels())
    damaged[id] = kinds[n++ % 3];
  MakeAssets(damaged);
  StoreProfile(3, LanguageType::Fr);
  const fs::path shot = dir_ / "none_left.png";
  std::ofstream(dir_ / "script") << "frames 600\nscreenshot " << shot.string() << "\nquit\n";
  ASSERT_EQ(Run("--script " + (dir_ / "script").string()), 0) << Log();
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_NE(Log().find("told the player that there is no level to play"), std::string::npos)
      << Log();
  EXPECT_NE(Log().find("none of the " + std::to_string(ShippedLevels().size()) +
                       " configured levels can be played"),
            std::string::npos)
      << Log();
}

}  // namespace
}  // namespace quill
