// Where the game looks for its assets: beside a build's binary, or in its install prefix's data
// folder, and only folders that hold a complete set.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/asset_root.hpp"

namespace {

namespace fs = std::filesystem;
using quill::AssetRoot;

class AssetRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("quillmere_asset_root_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
  }
  void TearDown() override { fs::remove_all(root_); }

  void MakeAssets(const fs::path& dir) {
    fs::create_directories(dir / "config");
    std::ofstream(dir / "config" / "metagame.xml") << "<MetagameConfig/>";
  }

  fs::path root_;
};

TEST_F(AssetRootTest, PrefersTheFolderBesideTheBinaryThenTheInstalledOne) {
  struct Case {
    const char* Name;
    std::vector<fs::path> Made;  // relative to root_
    bool EmptyBesideFolder;      // an "assets" folder without the configuration
    fs::path Expected;
  };
  const std::vector<Case> cases = {
      {"build tree", {"bin/assets"}, false, "bin/assets"},
      {"install prefix", {"share/quillmere"}, false, "share/quillmere"},
      {"both: the build's own wins", {"bin/assets", "share/quillmere"}, false, "bin/assets"},
      {"stray folder beside an install", {"share/quillmere"}, true, "share/quillmere"},
      {"nothing: the build's folder, for the loaders to report", {}, false, "bin/assets"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    for (const fs::path& made : c.Made)
      MakeAssets(root_ / made);
    if (c.EmptyBesideFolder) fs::create_directories(root_ / "bin/assets/levels");
    EXPECT_EQ(AssetRoot::Find(root_ / "bin", "../share/quillmere"),
              (root_ / c.Expected).lexically_normal());
  }
}

}  // namespace
