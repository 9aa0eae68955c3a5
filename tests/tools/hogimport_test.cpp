// hogexport and hogimport together: the fixture picture's masks against its pixels, with and
// without the tap margin, what the import refuses, and every shipped level's built file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <cairo.h>
#include <nlohmann/json.hpp>

#include "alpha_picture.hpp"
#include "differences/level_file.hpp"
#include "differences/photoshop_hog.hpp"
#include "hog_exporter.hpp"
#include "hog_importer.hpp"
#include "level_dump.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/render/asset_cache.hpp"
#include "platform/engine/xml/xml.hpp"

namespace {

namespace fs = std::filesystem;
using quill::LevelFile;
using quill::PhotoshopHog;

// The numbers expected in the fixture tests below, such as the ball at (40, 50) or the needle one
// pixel from the left edge, are read off this drawing, so moving a shape in it means changing them
// too.
const fs::path kFixture = fs::path(QUILLMERE_SOURCE_DIR) / "tests/support/levels/Fixture.svg";

// CTest runs every test in a process of its own, several at once: each process gets its own
// folders, or one test's set-up would delete another's fixture mid-run.
fs::path FreshDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() /
                       ("quillmere_hogimport_" + name + "_" + std::to_string(::getpid()));
  // A process id can come round again, so a folder left by an earlier run that stopped before its
  // clean-up may already bear this name. It is emptied first, so that no old file can pass for a
  // fresh result.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Parses the description anew on each call. The tests use it to see what the exporter wrote to
// disk, and the refusal test to get a copy it may spoil.
PhotoshopHog ReadDescription(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return quill::XML::DeserializeFromString<PhotoshopHog>(text.str());
}

// The fixture exported once into a folder of its own.
class HogImportTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, as the export is the same for them all. The
  // outcome is kept in the static members instead of being asserted here, and SetUp reports it in
  // each test. The size passed in is the one the picture must have, 160 x 100.
  static void SetUpTestSuite() {
    dir_ = FreshDir("fixture");
    std::string problem;
    exported_ = HogExporter::Export(kFixture, dir_, problem, {160, 100});
    exportProblem_ = problem;
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  // A fatal failure in SetUp makes GoogleTest skip the test body, so after a failed export no test
  // goes on to read files that were not written.
  void SetUp() override { ASSERT_TRUE(exported_) << exportProblem_; }

  PhotoshopHog Description() const { return ReadDescription(dir_ / "Fixture.xml"); }

  // Imports the exported fixture with the given tap margin in picture pixels. A refusal fails the
  // test with the importer's reason, but not fatally, since the ASSERT macros cannot be used in a
  // function that returns a value. The caller then gets an empty level.
  LevelFile Import(int margin) const {
    HogImportSettings settings;
    settings.TapMargin = margin;
    std::string problem;
    const auto level = HogImporter::Import(Description(), dir_, "Fixture.xml", settings, problem);
    EXPECT_TRUE(level.has_value()) << problem;
    return level.value_or(LevelFile{});
  }

  // Whether picture pixel (px, py), y down, lies on a set bit of the group's mask.
  static bool MaskAt(const LevelFile& level, const LevelFile::Group& g, int px, int py) {
    // World coordinates have their origin at the picture's centre with y up, and mask row 0 is the
    // lowest row. For a rectangle at x -51, y -11 in the 160 x 100 picture, left is -51 + 80 = 29
    // and bottom is 50 + 11 = 61, so pixel (29, 60) is column 0, row 0. The tests ask about every
    // pixel of the picture, so c and r may be negative or past the mask, and they count on MaskBit
    // answering false there.
    const int left = static_cast<int>(g.WorldRect.x + level.Width * 0.5f);
    const int bottom = static_cast<int>(level.Height * 0.5f - g.WorldRect.y);  // y down
    const int c = px - left;
    const int r = bottom - 1 - py;
    return g.MaskBit(c, r);
  }

  // The picture pixels of the layer the mask comes from that are at least half opaque.
  static std::vector<std::pair<int, int>> OpaquePixels(const PhotoshopHog::Group& g) {
    // The same choice the importer has to make: a Mask layer, where there is one, decides the
    // shape to tap, and the Image layer stands in only without it. The group must have one of the
    // two, as source is used unchecked below.
    const PhotoshopHog::Layer* source = g.FindLayer(PhotoshopHog::LayerType::Mask);
    if (!source) source = g.FindLayer(PhotoshopHog::LayerType::Image);
    AlphaPicture alpha;
    std::string problem;
    EXPECT_TRUE(alpha.Load(dir_ / (source->Name + ".png"), problem)) << problem;
    std::vector<std::pair<int, int>> pixels;
    for (int y = 0; y < alpha.Height; ++y) {
      for (int x = 0; x < alpha.Width; ++x) {
        // Doubling avoids a fraction: alpha 128 gives 256 and counts, 127 gives 254 and does not.
        // The pixel found is then moved by the layer's corner, because the PNG is cropped and
        // starts at its own (0, 0).
        if (alpha.At(x, y) * 2 >= 255)
          pixels.push_back({static_cast<int>(source->X) + x, static_cast<int>(source->Y) + y});
      }
    }
    return pixels;
  }

  // Static because SetUpTestSuite fills them before a fixture object exists; the tests of the
  // suite share the one folder, so a test that adds a file whose name matters to others must
  // remove it again.
  static inline fs::path dir_;
  static inline bool exported_ = false;
  static inline std::string exportProblem_;
};

TEST_F(HogImportTest, ExportCropsEachLayerToItsInk) {
  const PhotoshopHog d = Description();
  EXPECT_EQ(d.Name, "Fixture");
  EXPECT_EQ(d.Width, 160);
  EXPECT_EQ(d.Height, 100);
  std::vector<std::string> names;
  for (const auto& g : d.Groups)
    names.push_back(g.Name);
  // Compares the order as well as the names: groups must come out in the order they are drawn,
  // since later ones are painted over earlier ones.
  EXPECT_EQ(names, (std::vector<std::string>{"backdrop", "ball", "hat", "lamp", "needle", "crate",
                                             "cloud"}));
  // The map holds pointers into d.Groups, so d must stay alive and its groups must not be added to
  // or removed while the map is in use.
  std::map<std::string, const PhotoshopHog::Group*> byName;
  for (const auto& g : d.Groups)
    byName[g.Name] = &g;
  // The ball is a circle of radius 11 around (40, 50): 22 pixels across, give or take the
  // anti-aliased fringe.
  const PhotoshopHog::Layer* ball = byName["ball"]->FindLayer(PhotoshopHog::LayerType::Image);
  ASSERT_NE(ball, nullptr);
  // The circle's left edge is 40 - 11 = 29 and its top 50 - 11 = 39. A fringe pixel may be added
  // or lost on each side, so a position may be off by one and a size by two.
  EXPECT_NEAR(ball->X, 29, 1);
  EXPECT_NEAR(ball->Y, 39, 1);
  EXPECT_NEAR(ball->Width, 22, 2);
  EXPECT_NEAR(ball->Height, 22, 2);
  AlphaPicture png;
  std::string problem;
  ASSERT_TRUE(png.Load(dir_ / "ball.png", problem)) << problem;
  // No tolerance here: whatever the crop came to, the description and the PNG must agree on it,
  // for the importer refuses a layer whose stated size differs from its picture.
  EXPECT_EQ(png.Width, static_cast<int>(ball->Width));
  EXPECT_EQ(png.Height, static_cast<int>(ball->Height));
  // The background covers the whole picture.
  const PhotoshopHog::Layer* back = byName["backdrop"]->FindLayer(PhotoshopHog::LayerType::Image);
  EXPECT_EQ(back->Width, 160);
  EXPECT_EQ(back->Height, 100);
  // Extra layers, with the shadow drawn before the image.
  const auto& hat = byName["hat"]->Layers;
  ASSERT_EQ(hat.size(), 2u);
  EXPECT_EQ(hat[0].LayerType, PhotoshopHog::LayerType::Shadow);
  EXPECT_EQ(hat[0].Name, "hat_shadow");
  EXPECT_EQ(hat[1].LayerType, PhotoshopHog::LayerType::Image);
  EXPECT_TRUE(byName["lamp"]->HasMaskLayer());
  EXPECT_EQ(byName["hat"]->Difficulty, 2);
  EXPECT_EQ(byName["hat"]->Variant, 3);
  EXPECT_EQ(byName["crate"]->FindLayer(PhotoshopHog::LayerType::Image)->CollisionType,
            PhotoshopHog::CollisionType::Box);
}

// The preview is the whole picture at 640 pixels across: every item drawn where it lies, each
// over what comes before it, and no mask.
TEST_F(HogImportTest, ExportWritesAPreviewOfTheWholePictureWithItsItems) {
  const std::shared_ptr<quill::Texture> preview =
      quill::AssetCache::DecodePng(dir_ / HogExporter::PreviewFile);
  ASSERT_NE(preview, nullptr);
  ASSERT_EQ(preview->width(), HogExporter::PreviewWidth);
  // The height follows from the picture's proportions: 640 * 100 / 160 = 400.
  ASSERT_EQ(preview->height(), 400);
  // The fixture is 160 x 100: four preview pixels to one.
  auto rgba = [&](int x, int y) {
    // Takes the top left of the 4 x 4 preview pixels that cover fixture pixel (x, y), with rows
    // counted from the top and four bytes to a pixel. For (40, 50) that is row 200, column 160:
    // pixel 200 * 640 + 160 = 128160, byte 512640.
    const uint8_t* p = &preview->pixels()[(static_cast<size_t>(y) * 4 * 640 + x * 4) * 4];
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  struct Case {
    const char* what;
    int x, y;
    std::array<int, 4> colour;
  };
  // Each point lies inside one item, away from its edges, so that anti-aliasing does not blend the
  // colour. The lamp's point is under its mask as well, so a preview that painted masks would show
  // black there instead of yellow.
  const Case cases[] = {
      {"the ball over the backdrop", 40, 50, {0xe5, 0x39, 0x35, 255}},
      {"the hat", 90, 60, {0x5d, 0x40, 0x37, 255}},
      {"the lamp, not its black mask", 123, 35, {0xff, 0xeb, 0x3b, 255}},
      {"the crate", 28, 84, {0x8d, 0x6e, 0x63, 255}},
  };
  for (const Case& c : cases) {
    const std::array<int, 4> got = rgba(c.x, c.y);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(got[i], c.colour[i], 3) << c.what << " channel " << i;
  }
  // Where no item lies, the backdrop's sky.
  const std::array<int, 4> sky = rgba(70, 2);
  // The sky is checked only for being more blue than red, and for being opaque, so its exact shade
  // may change without failing the test.
  EXPECT_GT(sky[2], sky[0]);
  EXPECT_EQ(sky[3], 255);
}

// With no margin to grow it, the mask must match the picture pixel for pixel in both directions: a
// missing bit fails the comparison just as a surplus one does.
TEST_F(HogImportTest, WithoutMarginTheMaskIsExactlyTheHalfOpaquePixels) {
  const LevelFile level = Import(0);
  const PhotoshopHog d = Description();
  int pixelItems = 0;
  // Index i names the same item in both lists because the import keeps the groups in order, which
  // GroupsKeepTheirKindsLayersAndPlaces checks.
  for (std::size_t i = 0; i < d.Groups.size(); ++i) {
    const LevelFile::Group& g = level.Groups[i];
    if (g.Collision != LevelFile::CollisionType::Pixel) continue;
    ++pixelItems;
    // One flag per picture pixel, row by row from the top, so pixel (x, y) is at y * Width + x.
    // Looking a pixel up here is much cheaper than searching the list of opaque pixels for each
    // one.
    std::vector<bool> opaque(static_cast<std::size_t>(level.Width * level.Height), false);
    for (const auto& [x, y] : OpaquePixels(d.Groups[i]))
      opaque[static_cast<std::size_t>(y * level.Width + x)] = true;
    int set = 0;
    for (int py = 0; py < level.Height; ++py) {
      for (int px = 0; px < level.Width; ++px) {
        const bool bit = MaskAt(level, g, px, py);
        set += bit;
        ASSERT_EQ(bit, opaque[static_cast<std::size_t>(py * level.Width + px)])
            << g.Name << " at pixel " << px << ", " << py;
      }
    }
    // The loops above see only bits that fall on the picture. Should the mask hold more bits than
    // they counted, the rest lie beyond its edges, where no comparison would have noticed them.
    EXPECT_EQ(set, g.SetBitCount()) << g.Name << ": bits outside the picture";
    EXPECT_GT(set, 0) << g.Name;
  }
  // Seven groups less the backdrop, which has no collision, and the crate, which has a box. The
  // count also proves that the loop did not skip every group and pass without checking anything.
  EXPECT_EQ(pixelItems, 5);
}

TEST_F(HogImportTest, MarginSetsEveryBitWithinReachAndNoOther) {
  constexpr int kMargin = 12;
  const LevelFile level = Import(kMargin);
  const PhotoshopHog d = Description();
  for (std::size_t i = 0; i < d.Groups.size(); ++i) {
    const LevelFile::Group& g = level.Groups[i];
    if (g.Collision != LevelFile::CollisionType::Pixel) continue;
    const auto pixels = OpaquePixels(d.Groups[i]);
    // The limits start at the wrong ends, so the first pixel within reach replaces all four of
    // them.
    int minX = level.Width, minY = level.Height, maxX = -1, maxY = -1;
    int set = 0;
    for (int py = 0; py < level.Height; ++py) {
      for (int px = 0; px < level.Width; ++px) {
        // Works the grown mask out the slow and plain way, by the distance to each opaque pixel,
        // as a check on the importer's own result. The reach is a disc and not a square: an offset
        // of (12, 0) gives 144 and is in, while (9, 8) gives 81 + 64 = 145 and is out.
        const bool near = std::any_of(pixels.begin(), pixels.end(), [&](const auto& p) {
          const int dx = p.first - px, dy = p.second - py;
          return dx * dx + dy * dy <= kMargin * kMargin;
        });
        const bool bit = MaskAt(level, g, px, py);
        set += bit;
        ASSERT_EQ(bit, near) << g.Name << " at pixel " << px << ", " << py;
        if (near) {
          minX = std::min(minX, px);
          maxX = std::max(maxX, px);
          minY = std::min(minY, py);
          maxY = std::max(maxY, py);
        }
      }
    }
    EXPECT_EQ(set, g.SetBitCount()) << g.Name;
    // The rectangle is the grown mask's box, inside the picture.
    EXPECT_EQ(g.WorldRect.x, minX - level.Width / 2) << g.Name;
    EXPECT_EQ(g.WorldRect.width, maxX - minX + 1) << g.Name;
    // maxY is the lowest row in the picture, and the rectangle ends at that row's lower edge,
    // hence the 1. With y turned to point up, a mask whose last row is 33 starts at 50 - 34 = 16.
    EXPECT_EQ(g.WorldRect.y, level.Height / 2 - (maxY + 1)) << g.Name;
    EXPECT_EQ(g.WorldRect.height, maxY - minY + 1) << g.Name;
  }
  // The needle stands one pixel from the left edge: its margin is cut off there.
  const auto needle = std::find_if(level.Groups.begin(), level.Groups.end(),
                                   [](const auto& g) { return g.Name == "needle"; });
  ASSERT_NE(needle, level.Groups.end());
  // The needle's image starts at (1, 2), so a margin of 12 would reach to -11 and -10. Both are
  // cut to 0, which is world x -80 and, for the top edge, world y 50.
  EXPECT_EQ(needle->WorldRect.x, -level.Width / 2);
  EXPECT_EQ(needle->WorldRect.yMax(), level.Height / 2);
}

TEST_F(HogImportTest, GroupsKeepTheirKindsLayersAndPlaces) {
  const LevelFile level = Import(12);
  const PhotoshopHog d = Description();
  // Fatal, since the loop below indexes both lists with one counter; the layer counts are asserted
  // for the same reason.
  ASSERT_EQ(level.Groups.size(), d.Groups.size());
  for (std::size_t i = 0; i < d.Groups.size(); ++i) {
    const PhotoshopHog::Group& source = d.Groups[i];
    const LevelFile::Group& g = level.Groups[i];
    EXPECT_EQ(g.Name, source.Name);
    EXPECT_EQ(g.Difficulty, source.Difficulty);
    ASSERT_EQ(g.Layers.size(), source.Layers.size()) << g.Name;
    for (std::size_t k = 0; k < g.Layers.size(); ++k) {
      const PhotoshopHog::Layer& s = source.Layers[k];
      const LevelFile::Layer& l = g.Layers[k];
      // The description and the level file each have their own enum of layer kinds. Comparing them
      // as integers ties the two together: a value added to or moved in one of them must be
      // matched in the other.
      EXPECT_EQ(static_cast<int>(l.Kind), static_cast<int>(s.LayerType)) << g.Name;
      EXPECT_EQ(l.Picture, s.Name + ".png");
      // A layer keeps its own place whatever the margin, since only the group's rectangle grows.
      // The needle's image at (1, 2), 2 x 20 in size, lands at x 1 - 80 = -79 and y 50 - 22 = 28.
      EXPECT_EQ(l.WorldRect.x, s.X - level.Width / 2) << l.Picture;
      EXPECT_EQ(l.WorldRect.y, level.Height / 2 - (s.Y + s.Height)) << l.Picture;
      EXPECT_EQ(l.WorldRect.width, s.Width) << l.Picture;
      EXPECT_EQ(l.WorldRect.height, s.Height) << l.Picture;
    }
  }
  std::map<std::string, const LevelFile::Group*> byName;
  for (const auto& g : level.Groups)
    byName[g.Name] = &g;
  // data-kinds reaches the level; without it an item allows missing only.
  EXPECT_EQ(byName["hat"]->Kinds, quill::KindBit(quill::DifferenceKind::Moved) |
                                      quill::KindBit(quill::DifferenceKind::Mirrored));
  EXPECT_EQ(byName["ball"]->Kinds, quill::kOnlyMissing);
  const LevelFile::Group& back = *byName["backdrop"];
  EXPECT_EQ(back.Type, LevelFile::GroupType::Element);
  EXPECT_EQ(back.Collision, LevelFile::CollisionType::None);
  EXPECT_EQ(back.MaskLength(), 0);
  // The crate's box is its image's box grown by the margin; it has no mask.
  const LevelFile::Group& crate = *byName["crate"];
  const LevelFile::Layer& crateImage = *crate.FindLayer(LevelFile::LayerType::Image);
  EXPECT_EQ(crate.Collision, LevelFile::CollisionType::Box);
  EXPECT_EQ(crate.MaskLength(), 0);
  EXPECT_EQ(crate.WorldRect.x, crateImage.WorldRect.x - 12);
  // The margin is added on both sides, 12 + 12 = 24. This holds only because the crate stands far
  // enough from the left and right edges for nothing to be cut off there.
  EXPECT_EQ(crate.WorldRect.width, crateImage.WorldRect.width + 24);
  EXPECT_EQ(crate.WorldRect.y, -level.Height / 2);  // clipped at the bottom edge
  // The lamp's mask is its thin mask layer, not its wide image.
  const LevelFile::Group& lamp = *byName["lamp"];
  const float maskWidth = lamp.FindLayer(LevelFile::LayerType::Mask)->WorldRect.width;
  const float imageWidth = lamp.FindLayer(LevelFile::LayerType::Image)->WorldRect.width;
  EXPECT_LT(maskWidth, imageWidth);
  // Had the mask been taken from the image, the width would be imageWidth + 24, and the check
  // above shows that to be a different number.
  EXPECT_EQ(lamp.WorldRect.width, maskWidth + 24);
}

TEST_F(HogImportTest, RefusalsNameFileGroupAndReason) {
  // Finds the group to spoil in a description. The name must exist, as the result of the search is
  // used unchecked. The return type is spelled out as a reference, since otherwise the edits would
  // go to a copy.
  auto group = [](PhotoshopHog& d, const std::string& name) -> PhotoshopHog::Group& {
    return *std::find_if(d.Groups.begin(), d.Groups.end(),
                         [&](const auto& g) { return g.Name == name; });
  };
  // A wholly transparent PNG for the empty mask.
  {
    // Cairo clears a new image surface, so without any drawing each pixel is fully transparent.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_surface_write_to_png(s, (dir_ / "clear.png").c_str());
    cairo_surface_destroy(s);
  }
  struct Case {
    const char* Name;
    std::function<void(PhotoshopHog&)> Edit;
    std::string Problem;
  };
  // Each edit breaks one rule and leaves the others intact, so that the message expected is the
  // one that comes up. The needle is 2 wide, so at x 159 it would end at 161, past 160. The hat
  // has its shadow first and its image last, so pop_back takes away the image.
  const std::vector<Case> cases = {
      {"missing picture", [&](PhotoshopHog& d) { group(d, "ball").Layers[0].Name = "lost"; },
       "group \"ball\" layer \"lost\": picture lost.png is missing"},
      {"layer past the right edge", [&](PhotoshopHog& d) { group(d, "needle").Layers[0].X = 159; },
       "group \"needle\" layer \"needle\" at 159, 2 (2 x 20) lies outside the 160 x 100 picture"},
      {"layer above the top", [&](PhotoshopHog& d) { group(d, "needle").Layers[0].Y = -1; },
       "group \"needle\" layer \"needle\" at 1, -1 (2 x 20) lies outside the 160 x 100 picture"},
      {"item without image", [&](PhotoshopHog& d) { group(d, "hat").Layers.pop_back(); },
       "group \"hat\" is an item without an Image layer; draw the item itself outside its shadow, "
       "cover and mask layers"},
      {"empty mask",
       [&](PhotoshopHog& d) {
         PhotoshopHog::Layer mask;
         mask.LayerType = PhotoshopHog::LayerType::Mask;
         mask.Name = "clear";
         mask.X = mask.Y = 10;
         // The same size as clear.png and well inside the picture, so neither the size check nor
         // the bounds check refuses the layer before its emptiness is found.
         mask.Width = mask.Height = 4;
         group(d, "ball").Layers.push_back(mask);
       },
       "group \"ball\": its mask is empty (no pixel of its Mask layer is half opaque); draw that "
       "layer at least half opaque"},
      {"two items of one name",
       [&](PhotoshopHog& d) {
         // The variant has to match too, because the same name with another variant would be a
         // second version of the hat and not a clash. ID changes along with Name, or the check
         // that they agree would speak up.
         group(d, "cloud").Variant = group(d, "hat").Variant;
         group(d, "cloud").Name = group(d, "cloud").ID = "hat";
       },
       "group \"hat\": two items have this name; give each item an id of its own (a second "
       "version of an item has the same id and another data-variant)"},
      {"variant without a second version",
       [&](PhotoshopHog& d) { group(d, "ball").Kinds = "variant"; },
       "group \"ball\" allows variant but has no second version; draw one as a second group with "
       "the same id and data-variant=\"1\""},
      {"group ID not the name", [&](PhotoshopHog& d) { group(d, "lamp").ID = "light"; },
       "group \"lamp\": its group ID \"light\" is not its name"},
      {"unknown kind of difference", [&](PhotoshopHog& d) { group(d, "hat").Kinds = "moved spun"; },
       "group \"hat\" allows the kind of difference \"spun\"; name any of missing mirrored moved "
       "colour variant"},
      {"name leading out of the folder",
       [&](PhotoshopHog& d) {
         PhotoshopHog::Group& ball = group(d, "ball");
         ball.Name = ball.ID = "../../ball";
         ball.Kinds = "colour";
       },
       "group \"../../ball\": the name cannot name a file"},
      {"size unlike the picture's",
       [&](PhotoshopHog& d) { group(d, "needle").Layers[0].Height = 19; },
       "group \"needle\" layer \"needle\": picture needle.png is 2 x 20, the description says "
       "2 x 19"},
  };
  for (const Case& c : cases) {
    // A fresh description for each case, so that one edit does not carry over into the next.
    PhotoshopHog d = Description();
    c.Edit(d);
    std::string problem;
    EXPECT_FALSE(HogImporter::Import(d, dir_, "Fixture.xml", {}, problem).has_value()) << c.Name;
    EXPECT_EQ(problem, "Fixture.xml: " + c.Problem) << c.Name;
  }
  // The folder is shared by the whole suite, so the extra picture goes again.
  fs::remove(dir_ / "clear.png");
}

TEST_F(HogImportTest, ImportFileWritesALevelThatLoadsBesideItsPictures) {
  const fs::path out = FreshDir("elsewhere") / "Fixture.level";
  std::string problem;
  ASSERT_TRUE(HogImporter::ImportFile(dir_ / "Fixture.xml", out, {}, problem)) << problem;
  // Begins after the import, so what is checked below is that loading the written file raises no
  // complaint.
  quill::LogCapture log;
  const auto level = LevelFile::Load(out);
  ASSERT_TRUE(level.has_value());
  EXPECT_TRUE(log.Lines().empty());
  // The file was imported with default settings, so this also fixes the default tap margin at 12,
  // besides showing that writing and reading lose nothing.
  EXPECT_EQ(*level, Import(12));
  fs::remove_all(out.parent_path());

  EXPECT_FALSE(HogImporter::ImportFile(dir_ / "None.xml", out, {}, problem));
  EXPECT_EQ(problem, (dir_ / "None.xml").string() + ": cannot be opened");
  // The stream is a temporary and closes at the end of the statement, so the whole text is on disk
  // before the import reads it. Below, only the start of the message is compared, which leaves the
  // parser's own wording free.
  std::ofstream(dir_ / "Broken.xml") << "<PhotoshopHog><Width>12x</Width></PhotoshopHog>";
  EXPECT_FALSE(HogImporter::ImportFile(dir_ / "Broken.xml", out, {}, problem));
  EXPECT_TRUE(problem.starts_with((dir_ / "Broken.xml").string() + ": not a picture description"))
      << problem;
}

TEST(HogExport, RefusesPicturesItCannotLayOut) {
  struct Case {
    const char* Name;
    std::string Groups;
    std::string Problem;
    // Last and with a default, so that most cases can leave it out; only those about the picture's
    // size give their own.
    std::string Size = R"(width="16" height="8")";
  };
  // Opens a valid item and leaves it open: each case that uses it adds the content and the closing
  // tag.
  const std::string item = R"(<g id="a" data-type="item" data-difficulty="1">)";
  const std::string refusal =
      ", which a level picture may not use (text would not be translated, "
      "images, scripts, filters and foreign objects do not render the "
      "same everywhere); draw it with plain shapes and paths";
  // The canvas is 16 x 8. A 4 x 4 square at x 14 covers 14 to 18 and is partly outside, while one
  // at x -9 ends at -5 and is wholly outside; the messages quote these ranges uncut. The pt and mm
  // cases have a viewBox of the right size, so the unit alone is what gets refused.
  const std::vector<Case> cases = {
      {"no data-type", R"(<g id="a"><rect width="4" height="4"/></g>)",
       "group \"a\" has data-type \"\", not item or element"},
      {"no id", R"(<g data-type="item"><rect width="4" height="4"/></g>)", "group 1 has no id"},
      {"difficulty past the classes",
       R"(<g id="a" data-type="item" data-difficulty="5"><rect width="4" height="4"/></g>)",
       "group \"a\" has data-difficulty \"5\", not 0 to 4"},
      {"item without difficulty", R"(<g id="a" data-type="item"><rect width="4" height="4"/></g>)",
       "group \"a\" is an item without data-difficulty; give it its class, 0 (easy to spot) to 4 "
       "(hard)"},
      {"two groups of one id",
       R"(<g id="a" data-type="element"><rect width="4" height="4"/></g>)" + item +
           R"(<rect width="4" height="4"/></g>)",
       "group \"a\": two groups have this id; only an item may have a second version"},
      {"a second version with the first's variant",
       item + R"(<rect width="4" height="4"/></g>)" + item + R"(<rect width="6" height="4"/></g>)",
       "group \"a\": a second group of this id is the item's second version; give it "
       "data-variant=\"1\" (the first has data-variant \"0\")"},
      {"a third version",
       item + R"(<rect width="4" height="4"/></g>)" +
           R"(<g id="a" data-type="item" data-variant="1"><rect width="6" height="4"/></g>)" +
           R"(<g id="a" data-type="item" data-variant="2"><rect width="8" height="4"/></g>)",
       "group \"a\": three groups have this id; an item has at most one second version"},
      {"unknown layer", item + R"(<g data-layer="glow"/><rect width="4" height="4"/></g>)",
       "group \"a\" has a data-layer \"glow\", not shadow, cover or mask"},
      {"unknown kind of difference",
       R"(<g id="a" data-type="item" data-difficulty="0" data-kinds="missing color">)"
       R"(<rect width="4" height="4"/></g>)",
       "group \"a\" has data-kinds \"missing color\": \"color\" is not one of missing mirrored "
       "moved colour variant"},
      {"invisible item", item + R"(<g data-layer="shadow"><rect width="4" height="4"/></g></g>)",
       "group \"a\" is an item whose image paints nothing"},
      {"text in an item", item + R"(<rect width="4" height="4"/><text>Hi</text></g>)",
       "group \"a\" holds a <text>" + refusal},
      {"image deep in an element",
       R"(<g id="wall" data-type="element"><g><image href="x.png" width="4" height="4"/></g></g>)",
       "group \"wall\" holds a <image>" + refusal},
      {"filter in the defs",
       R"(<defs><filter id="blur"/></defs>)" + item + R"(<rect width="4" height="4"/></g>)",
       "the top-level <defs> holds a <filter>" + refusal},
      {"foreign object in a layer",
       item + R"(<rect width="4" height="4"/><g data-layer="cover"><foreignObject/></g></g>)",
       "group \"a\" holds a <foreignObject>" + refusal},
      {"size in pt", item + R"(<rect width="4" height="4"/></g>)",
       R"(the picture's size is width "12pt", height "6pt", not in px; make it 16 x 8 px (width="16" height="8"))",
       R"(width="12pt" height="6pt" viewBox="0 0 16 8")"},
      {"size in mm", item + R"(<rect width="4" height="4"/></g>)",
       R"(the picture's size is width "100mm", height "50mm", not in px; make it 16 x 8 px (width="16" height="8"))",
       R"(width="100mm" height="50mm" viewBox="0 0 16 8")"},
      {"another size", item + R"(<rect width="4" height="4"/></g>)",
       R"(the picture is 32 x 8 px, not 16 x 8 px (width="16" height="8"))",
       R"(width="32px" height="8px")"},
      {"item partly off the canvas", item + R"(<rect x="14" y="2" width="4" height="4"/></g>)",
       "group \"a\": its drawing lies partly outside the picture (x 14 to 18, y 2 to 6 of 16 x 8); "
       "move the item inside it"},
      {"item wholly off the canvas", item + R"(<rect x="-9" y="2" width="4" height="4"/></g>)",
       "group \"a\": its drawing lies wholly outside the picture (x -9 to -5, y 2 to 6 of 16 x 8); "
       "move the item inside it"},
      {"mask off the canvas",
       item +
           R"(<rect width="4" height="4"/><g data-layer="mask"><rect y="6" width="4" height="4"/></g></g>)",
       "group \"a\": its mask layer lies partly outside the picture (x 0 to 4, y 6 to 10 of 16 x "
       "8); move the item inside it"},
  };
  const fs::path dir = FreshDir("export_refusals");
  for (const Case& c : cases) {
    const fs::path svg = dir / "Bad.svg";
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" )" << c.Size << ">" << c.Groups
                       << "</svg>";
    std::string problem;
    quill::LogCapture log;
    EXPECT_FALSE(HogExporter::Export(svg, dir / "out", problem, {16, 8})) << c.Name;
    EXPECT_EQ(problem, svg.string() + ": " + c.Problem) << c.Name;
    // A refused picture must leave no description behind, or a later import could take it for a
    // good export. The output folder is the same for all the cases.
    EXPECT_FALSE(fs::exists(dir / "out" / "Bad.xml")) << c.Name;
  }
  fs::remove_all(dir);
}

// What every editor writes beside the drawing (Inkscape's <metadata>, a title) is no group and
// no fault; an element may run past the edge (a sky, a floor) and is cut off there.
TEST(HogExport, AcceptsEditorMetadataAndCutsElementsAtTheEdge) {
  const fs::path dir = FreshDir("export_accepts");
  const fs::path svg = dir / "Good.svg";
  std::ofstream(svg)
      << R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" width="16px" height="8px" viewBox="0 0 16 8">)"
      << R"(<title>Good</title><metadata><rdf:RDF/></metadata>)"
      << R"(<g id="sky" data-type="element"><rect x="-5" y="-5" width="30" height="9" fill="#48f"/></g>)"
      << R"(<g id="a" data-type="item" data-difficulty="0"><rect x="12" y="4" width="4" height="4"/></g>)"
      << "</svg>";
  std::string problem;
  quill::LogCapture log;
  ASSERT_TRUE(HogExporter::Export(svg, dir, problem, {16, 8})) << problem;
  EXPECT_TRUE(log.Lines().empty());
  const PhotoshopHog d = ReadDescription(dir / "Good.xml");
  // Two groups and no more: the title and the metadata were passed over.
  ASSERT_EQ(d.Groups.size(), 2u);
  const PhotoshopHog::Layer& sky = d.Groups[0].Layers.at(0);
  // The sky is drawn from (-5, -5), 30 x 9 in size, so it spans x -5 to 25 and y -5 to 4. Cut to
  // the 16 x 8 canvas, x 0 to 16 and y 0 to 4 remain.
  EXPECT_EQ(sky.X, 0);
  EXPECT_EQ(sky.Y, 0);
  EXPECT_EQ(sky.Width, 16);
  EXPECT_EQ(sky.Height, 4);
  // The item ends exactly at the right and bottom edges, 12 + 4 = 16 and 4 + 4 = 8, which still
  // counts as inside.
  EXPECT_EQ(d.Groups[1].Layers.at(0).X, 12);
  fs::remove_all(dir);
}

// The build exports and imports every shipped picture; each built level must load, hold items
// that can be tapped, and dump the same groups it holds.
TEST(ShippedLevels, EveryLevelImportsAndDumps) {
  // The list of levels comes from the drawings in the source tree and the files checked from the
  // built assets, so a picture that the build left out fails at the load below.
  const fs::path source = fs::path(QUILLMERE_SOURCE_DIR) / "assets/levels";
  int levels = 0;
  for (const auto& entry : fs::directory_iterator(source)) {
    if (entry.path().extension() != ".svg") continue;
    const std::string name = entry.path().stem().string();
    const fs::path file = fs::path(QUILLMERE_ASSET_DIR) / "levels" / name / (name + ".level");
    ++levels;
    quill::LogCapture log;
    const auto level = LevelFile::Load(file);
    ASSERT_TRUE(level.has_value()) << name;
    EXPECT_TRUE(log.Lines().empty()) << name;
    EXPECT_EQ(level->Name, name);
    int items = 0;
    for (const LevelFile::Group& g : level->Groups) {
      // Only items are tapped, so an element may go without a collision shape.
      if (g.Type != LevelFile::GroupType::Item) continue;
      ++items;
      EXPECT_NE(g.Collision, LevelFile::CollisionType::None) << name << " " << g.Name;
      // A box is hit by its rectangle and has no mask bits to count.
      if (g.Collision == LevelFile::CollisionType::Pixel) {
        EXPECT_GT(g.SetBitCount(), 0) << name << " " << g.Name;
      }
    }
    EXPECT_GT(items, 0) << name;

    // Parsing the dump proves it to be valid JSON, as the parser throws on anything else and the
    // test then fails.
    const nlohmann::json dump = nlohmann::json::parse(LevelDump::ToJson(*level));
    EXPECT_EQ(dump["name"], name);
    ASSERT_EQ(dump["groups"].size(), level->Groups.size()) << name;
    for (std::size_t i = 0; i < level->Groups.size(); ++i) {
      const LevelFile::Group& g = level->Groups[i];
      const nlohmann::json& j = dump["groups"][i];
      EXPECT_EQ(j["name"], g.Name);
      EXPECT_EQ(j["type"], quill::ToString(g.Type));
      EXPECT_EQ(j["collision"], quill::ToString(g.Collision));
      EXPECT_EQ(j["difficulty"], g.Difficulty);
      EXPECT_EQ(j["setBits"], g.SetBitCount());
      EXPECT_EQ(j["rows"], g.MaskRows);
      EXPECT_EQ(j["maskWidth"], g.MaskWidth);
      // The rect is dumped as an array whose third entry is the width.
      EXPECT_EQ(j["rect"][2], g.WorldRect.width);
    }
  }
  // Guards against a loop that found few pictures or none and so passed without checking much. It
  // is a lower bound, so adding levels needs no change here.
  EXPECT_GE(levels, 36);
}

}  // namespace
