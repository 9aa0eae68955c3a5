// The contact sheet's item boxes: the pixels an item paints, not what librsvg's geometry counts
// (paths at opacity 0 and the mask layer, which the game never draws).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "level_picture.hpp"

namespace {

namespace fs = std::filesystem;

TEST(ContactSheet, BoxesTheVisibleInkOfEachItem) {
  const fs::path svg =
      fs::temp_directory_path() / ("quillmere_sheet_" + std::to_string(::getpid()) + ".svg");
  std::ofstream(svg)
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="100" viewBox="0 0 160 100">)"
      << R"(<g id="floor" data-type="element"><rect width="160" height="100" fill="#eee"/></g>)"
      // A visible square, a forgotten invisible path far from it, and a generous mask.
      << R"(<g id="box" data-type="item" data-difficulty="1">)"
      << R"(<rect x="20" y="30" width="10" height="12" fill="#c00"/>)"
      << R"(<path d="M100 80 h40 v15 h-40 z" fill="#00c" style="opacity:0"/>)"
      << R"(<g data-layer="mask"><rect x="5" y="5" width="60" height="60" opacity="0.01"/></g>)"
      << R"(</g></svg>)";
  LevelPicture picture;
  std::string error;
  ASSERT_TRUE(picture.Load(svg.string(), &error)) << error;
  ASSERT_EQ(picture.Items().size(), 1u);
  const LevelPicture::Item& item = picture.Items()[0];
  EXPECT_EQ(item.Id, "box");
  EXPECT_DOUBLE_EQ(item.X, 20);
  EXPECT_DOUBLE_EQ(item.Y, 30);
  EXPECT_DOUBLE_EQ(item.Width, 10);
  EXPECT_DOUBLE_EQ(item.Height, 12);
  fs::remove(svg);
}

// A second version of an item (a second group of its id, often hidden in the editor) is no item
// of its own: the sheet boxes the first version, as play first shows it.
TEST(ContactSheet, LeavesASecondVersionOut) {
  const fs::path svg =
      fs::temp_directory_path() / ("quillmere_sheet_v_" + std::to_string(::getpid()) + ".svg");
  std::ofstream(svg)
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="100" viewBox="0 0 160 100">)"
      << R"(<g id="floor" data-type="element"><rect width="160" height="100" fill="#eee"/></g>)"
      << R"(<g id="box" data-type="item" data-difficulty="1" data-variant="0">)"
      << R"(<rect x="20" y="30" width="10" height="12" fill="#c00"/></g>)"
      << R"(<g id="box" data-type="item" data-variant="1">)"
      << R"(<rect x="60" y="30" width="30" height="12" fill="#c00"/></g></svg>)";
  LevelPicture picture;
  std::string error;
  ASSERT_TRUE(picture.Load(svg.string(), &error)) << error;
  ASSERT_EQ(picture.Items().size(), 1u);
  EXPECT_DOUBLE_EQ(picture.Items()[0].X, 20);
  EXPECT_DOUBLE_EQ(picture.Items()[0].Width, 10);
  fs::remove(svg);
}

}  // namespace
