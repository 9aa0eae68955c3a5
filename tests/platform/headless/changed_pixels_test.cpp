// Frames drawn only where they changed against the same frames drawn whole (--redraw whole),
// pixel for pixel, through scripted runs that change the screen in every way play does: a
// find and its mark, a hint, the wheel zooming, a drag panning, a panel opening over the
// pictures, the clock and the tutorial hands all along; and the gallery's tweens, animations
// and particles. A place left undrawn shows in a later screenshot, so they are taken along the
// way, not only at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/engine/render/asset_cache.hpp"
#include "support/read_all.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;

struct ChangedPixelsTest : ::testing::Test {
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("quill_changed_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The script run once per way of drawing, with "shot" lines turned into numbered
  // screenshots; answers the changed run's log.
  std::string RunBoth(const std::string& args, const std::vector<std::string>& lines) {
    ++calls;
    for (const char* mode : {"whole", "changed"}) {
      const fs::path run = Run(mode);
      fs::create_directories(run / "data");
      std::ofstream script(run / "script.txt");
      int n = 0;
      for (const std::string& line : lines) {
        if (line == "shot") {
          script << "screenshot " << (run / (std::to_string(n++) + ".png")).string() << "\n";
        } else {
          script << line << "\n";
        }
      }
      script << "quit\n";
      script.close();
      shots = n;
      const std::string command =
          std::string(QUILLMERE_BINARY) + " --headless --seed 11 --clock 2026-12-23T10:00:00 " +
          args + " --redraw " + mode + " --data-dir " + (run / "data").string() + " --script " +
          (run / "script.txt").string() + " > " + (run / "out.txt").string() + " 2>&1";
      EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
    return test::ReadAll(Run("changed") / "data" / "log.txt");
  }
  // Each call's runs in folders of their own: a data folder a run before saved into would
  // start the next one elsewhere.
  fs::path Run(const std::string& mode) const { return dir / (mode + std::to_string(calls)); }

  void ExpectSameShots() {
    ASSERT_GT(shots, 0);
    for (int i = 0; i < shots; ++i) {
      SCOPED_TRACE("screenshot " + std::to_string(i));
      const std::string name = std::to_string(i) + ".png";
      const auto whole = AssetCache::DecodePng(Run("whole") / name);
      const auto changed = AssetCache::DecodePng(Run("changed") / name);
      ASSERT_NE(whole, nullptr);
      ASSERT_NE(changed, nullptr);
      ASSERT_EQ(changed->width(), whole->width());
      ASSERT_EQ(changed->height(), whole->height());
      const auto& a = whole->pixels();
      const auto& b = changed->pixels();
      size_t different = 0, first = a.size();
      for (size_t p = 0; p < a.size(); p += 4) {
        if (a[p] != b[p] || a[p + 1] != b[p + 1] || a[p + 2] != b[p + 2] || a[p + 3] != b[p + 3]) {
          ++different;
          first = std::min(first, p);
        }
      }
      EXPECT_EQ(different, 0u) << "first at x " << (first / 4) % size_t(whole->width()) << ", y "
                               << (first / 4) / size_t(whole->width()) << " from the top";
      if (different) {
        fs::copy_file(Run("changed") / name, fs::temp_directory_path() / ("changed_" + name),
                      fs::copy_options::overwrite_existing);
      }
    }
  }

  // Frames drawn and frames drawn in part, from the log's last summary.
  static std::pair<int, int> Frames(const std::string& log) {
    std::smatch m;
    const std::regex summary(R"((\d+) frames drawn, (\d+) of them only where they changed)");
    if (!std::regex_search(log, m, summary)) return {0, 0};
    return {std::stoi(m[1]), std::stoi(m[2])};
  }

  fs::path dir;
  int shots = 0;
  int calls = 0;
};

// Level 1 from the Loader: the tutorial hands and the clock move on every frame. At both sizes,
// since the pictures are shrunk by other amounts (and through other shrunk copies).
TEST_F(ChangedPixelsTest, PlayDrawnInPartMatchesPlayDrawnWhole) {
  for (const int scale : {1, 2}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    // Positions at 540 x 960: the first difference of level 1 at this seed, in the second
    // picture (from the play dump), the hint button, the upper picture and the pause button.
    const auto at = [scale](const char* command, int x, int y, const char* more = "") {
      return std::string(command) + " " + std::to_string(x * scale) + " " +
             std::to_string(y * scale) + more;
    };
    const std::string screen = scale == 1 ? "540x960" : "1080x1920";
    const std::string log = RunBoth("--screen " + screen, {"wait 4",
                                                           "shot",
                                                           at("tap", 311, 331),
                                                           "frames 3",
                                                           "shot",
                                                           "frames 20",
                                                           "shot",
                                                           at("tap", 59, 138),
                                                           "frames 5",
                                                           "shot",
                                                           "frames 30",
                                                           "shot",
                                                           at("move 0", 270, 700),
                                                           at("wheel", 270, 700, " 3"),
                                                           "frames 4",
                                                           "shot",
                                                           "frames 20",
                                                           "shot",
                                                           at("down 0", 270, 700),
                                                           "frames 2",
                                                           at("move 0", 300, 680),
                                                           "frames 2",
                                                           "shot",
                                                           at("move 0", 350, 650),
                                                           "frames 2",
                                                           at("up 0", 350, 650),
                                                           "frames 3",
                                                           "shot",
                                                           "frames 20",
                                                           "shot",
                                                           at("tap", 48, 911),
                                                           "frames 6",
                                                           "shot",
                                                           "frames 30",
                                                           "shot"});
    ExpectSameShots();
    const auto [frames, inPart] = Frames(log);
    EXPECT_GT(frames, 300) << log;
    EXPECT_GT(inPart, frames * 3 / 4) << "most frames of play change little";
  }
}

TEST_F(ChangedPixelsTest, GalleryDrawnInPartMatchesGalleryDrawnWhole) {
  std::vector<std::string> lines;
  for (int i = 0; i < 8; ++i) {
    lines.push_back("frames " + std::to_string(3 + i * 2));
    lines.push_back("shot");
  }
  // Dragging the picture (its view spans y 560..890) and zooming it.
  lines.insert(lines.end(), {"down 0 200 700", "frames 2", "move 0 230 690", "frames 2",
                             "move 0 300 650", "frames 2", "shot", "up 0 300 650",
                             "wheel 300 650 2", "frames 3", "shot", "frames 10", "shot"});
  const std::string log = RunBoth("--scene UiGallery --screen 540x960", lines);
  ExpectSameShots();
  EXPECT_GT(Frames(log).second, 0) << log;
}

}  // namespace
}  // namespace quill
