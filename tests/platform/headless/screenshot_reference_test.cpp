// The headless frames of the demo and check scenes against pictures kept in
// tests/support/screenshots/, so a change to how frames are drawn cannot move a pixel unseen.
//
// Tolerance: SDL's copying, blending and filling paths round differently by a step or a few
// (text is blended as one picture instead of word by word, a flat panel middle is filled), so
// a channel may differ by up to kChannelSlack; at most kDifferentShare of the pixels may differ
// more, and none by more than kWorst. Anything visible, such as a missing, moved or recoloured
// sprite or line of text, fails.
//
// Regenerate the references (after a change that is meant to alter the frames) with
//   QUILLMERE_UPDATE_SCREENSHOTS=1 ./build/tests/quillmere_tests --gtest_filter='Screenshot*'
// optionally with QUILLMERE_SCREENSHOT_BINARY=/path/to/quillmere to take them from another
// build (for instance the commit before a change). The test then writes the pictures and skips.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/render/asset_cache.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;

constexpr int kChannelSlack = 4;
constexpr double kDifferentShare = 0.001;
constexpr int kWorst = 24;

struct Shot {
  const char* name;  // file stem under tests/support/screenshots
  const char* scene;
  const char* screen;
  int frames;
  const char* extra;  // further options
  const char* input;  // script lines before the frames are counted (taps)
};

// Every scene that shows a fixed picture after a fixed number of frames. (A picture scene
// alone has no camera; the Pictures scene shows one with its cameras.)
const Shot kShots[] = {
    {"ui_gallery", "UiGallery", "540x960", 30, "", ""},
    {"ui_gallery_1080", "UiGallery", "1080x1920", 30, "", ""},
    {"strings_english", "StringsPage", "540x960", 5, "--lang English", ""},
    {"strings_japanese", "StringsPage", "540x960", 5, "--lang Japanese", ""},
    {"controls", "Controls", "540x960", 40, "", ""},
    {"monetisation", "Monetisation", "540x960", 20, "", ""},
    {"pictures", "Pictures", "540x960", 30, "", ""},
    // The light grown over the picture after a tap, its dark frame up to the view's edges.
    {"flashlight", "Flashlight", "540x960", 60, "", "frames 30\ntap 270 500\n"},
};

fs::path ReferenceDir() {
  return fs::path(QUILLMERE_SOURCE_DIR) / "tests" / "support" / "screenshots";
}

// Runs the game headless on one scene and answers the screenshot's path ("" on failure).
fs::path Capture(const Shot& shot, const fs::path& dir) {
  const char* binary = std::getenv("QUILLMERE_SCREENSHOT_BINARY");
  const std::string exe = binary && *binary ? binary : QUILLMERE_BINARY;
  const fs::path data = dir / (std::string(shot.name) + "_data");
  fs::create_directories(data);
  const fs::path png = dir / (std::string(shot.name) + ".png");
  const fs::path script = dir / (std::string(shot.name) + ".script");
  std::ofstream(script) << shot.input << "frames " << shot.frames << "\nscreenshot " << png.string()
                        << "\nquit\n";
  const std::string command = exe + " --headless --seed 7 --clock 2026-12-24T10:00:00 --scene " +
                              shot.scene + " --screen " + shot.screen + " " + shot.extra +
                              " --data-dir " + data.string() + " --script " + script.string() +
                              " > " + (dir / "out.txt").string() + " 2>&1";
  if (std::system(command.c_str()) != 0) return {};
  return png;
}

struct ScreenshotReferenceTest : ::testing::Test {
  void SetUp() override {
    dir = fs::temp_directory_path() / ("quill_shots_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(ScreenshotReferenceTest, EveryScenesFrameMatchesItsReference) {
  const char* update = std::getenv("QUILLMERE_UPDATE_SCREENSHOTS");
  const bool updating = update && std::string(update) == "1";
  for (const Shot& shot : kShots) {
    SCOPED_TRACE(shot.name);
    const fs::path png = Capture(shot, dir);
    ASSERT_FALSE(png.empty()) << "the game did not run " << shot.scene;
    const fs::path reference = ReferenceDir() / (std::string(shot.name) + ".png");
    if (updating) {
      fs::create_directories(ReferenceDir());
      fs::copy_file(png, reference, fs::copy_options::overwrite_existing);
      continue;
    }
    const auto want = AssetCache::DecodePng(reference);
    const auto got = AssetCache::DecodePng(png);
    ASSERT_NE(want, nullptr) << reference << " is missing: see the top of this file";
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->width(), want->width());
    ASSERT_EQ(got->height(), want->height());
    const auto& a = got->pixels();
    const auto& b = want->pixels();
    size_t different = 0;
    int worst = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
      int d = 0;
      for (size_t k = 0; k < 4; ++k)
        d = std::max(d, std::abs(int(a[i + k]) - int(b[i + k])));
      worst = std::max(worst, d);
      different += d > kChannelSlack;
    }
    const double share = double(different) / double(a.size() / 4);
    EXPECT_LE(worst, kWorst);
    EXPECT_LE(share, kDifferentShare)
        << different << " pixels differ by more than " << kChannelSlack << " (worst " << worst
        << "); the new frame is kept as " << (fs::temp_directory_path() / png.filename());
    if (share > kDifferentShare || worst > kWorst) {
      fs::copy_file(png, fs::temp_directory_path() / png.filename(),
                    fs::copy_options::overwrite_existing);
    }
  }
  if (updating) GTEST_SKIP() << "references written to " << ReferenceDir();
}

}  // namespace
}  // namespace quill
