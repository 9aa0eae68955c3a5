// Level files: what is written reads back the same, and a damaged or inconsistent file is
// refused with one error line naming the file and the problem.

#include "differences/level_file.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/log.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;
using G = LevelFile::GroupType;
using L = LevelFile::LayerType;
using C = LevelFile::CollisionType;

// Material and material name keep their defaults; the sample sets them afterwards on the one layer
// that needs them.
LevelFile::Layer MakeLayer(L kind, const std::string& picture, Rect rect) {
  LevelFile::Layer layer;
  layer.Kind = kind;
  layer.Picture = picture;
  layer.WorldRect = rect;
  return layer;
}

// A 40 x 20 picture: a background element, a pixel item with a shadow and a box item.
LevelFile SampleLevel() {
  // Later tests reach into this level by index: group 0 is "back", 1 is "cup" and 2 is "box", and
  // the cup's layer 0 is its shadow. Reordering anything here changes what their edits hit.
  LevelFile level;
  level.Name = "Sample";
  level.Width = 40;
  level.Height = 20;
  level.Pairs = true;

  LevelFile::Group back;
  back.Name = back.ID = "back";
  // The picture is centred on the origin, so 40 x 20 spans -20..20 by -10..10, and this element
  // fills it exactly.
  back.WorldRect = {-20, -10, 40, 20};
  back.Layers.push_back(MakeLayer(L::Image, "back.png", back.WorldRect));
  level.Groups.push_back(back);

  LevelFile::Group cup;
  // An item's ID must equal its name, or loading refuses the level.
  cup.Name = cup.ID = "cup";
  cup.Type = G::Item;
  cup.Difficulty = 3;
  cup.Variant = 7;
  cup.Kinds = KindBit(DifferenceKind::Mirrored) | KindBit(DifferenceKind::Moved);
  cup.Collision = C::Pixel;
  cup.WorldRect = {-5, -4, 11, 3};  // 33 cells: a second word with one bit
  cup.MaskWidth = 11;
  cup.MaskRows = 3;
  // Mask words hold 32 cells each, so 33 cells need two.
  cup.MaskWords.assign(2, 0);
  cup.SetMaskBit(0, 0, true);
  // A cell's bit is row times mask width plus column: 2 * 11 + 10 = 32, the lowest bit of the
  // second word. Cell (4, 1) below is bit 15, in the first word.
  cup.SetMaskBit(10, 2, true);
  cup.SetMaskBit(4, 1, true);
  // The shadow reaches past the cup's own rectangle on the left and below. That is allowed, since
  // a layer only has to stay inside the picture.
  cup.Layers.push_back(MakeLayer(L::Shadow, "cup_shadow.png", {-6, -5, 13, 2}));
  cup.Layers.push_back(MakeLayer(L::Image, "cup.png", cup.WorldRect));
  cup.Layers.back().Material = LevelFile::MaterialType::Multiply;
  cup.Layers.back().MaterialName = "Ink";
  // Its second version, a little wider, tapping through a mask of its own.
  cup.Kinds |= KindBit(DifferenceKind::Variant);
  LevelFile::Look variant;
  variant.Kind = DifferenceKind::Variant;
  variant.WorldRect = {-6, -4, 13, 3};
  variant.MaskWidth = 13;
  variant.MaskRows = 3;
  variant.MaskWords.assign(2, 0);
  // The look has 13 * 3 = 39 cells, so the second word holds cells 32 to 38. That is seven bits,
  // 0x7F, and row 2 from column 6 to 12.
  variant.MaskWords[1] = 0x7F;  // the top row's last seven cells
  variant.Layers.push_back(MakeLayer(L::Image, "cup_v1.png", variant.WorldRect));
  cup.Looks.push_back(variant);
  level.Groups.push_back(cup);

  LevelFile::Group box;
  box.Name = box.ID = "box";
  box.Type = G::Item;
  box.Collision = C::Box;
  box.WorldRect = {10, 0, 10, 10};
  // The image covers 12..18 by 2..8 inside a tapping box of 10..20 by 0..10, so the two rectangles
  // differ and cannot be mixed up unnoticed.
  box.Layers.push_back(MakeLayer(L::Image, "box.png", {12, 2, 6, 6}));
  level.Groups.push_back(box);
  return level;
}

// Gives each test a folder of its own, named after the test, so that tests running at the same
// time do not touch each other's files.
class LevelFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quillmere_level_file_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, since a stray file could satisfy or
    // break the checks for existence.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Loading looks for every layer's picture beside the level file, so each name used in the
    // sample needs a file here. The text inside is no image, which shows that loading does not
    // decode them.
    for (const char* png : {"back.png", "cup.png", "cup_shadow.png", "cup_v1.png", "box.png"})
      std::ofstream(dir_ / png) << "png";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Puts raw bytes where a level would be, without the checks Write makes. Each call replaces the
  // same file.
  fs::path WriteBytes(const std::string& bytes) {
    const fs::path path = dir_ / "Sample.level";
    // The stream is a temporary, closed at the end of this statement, so the bytes are on file
    // before the caller reads them.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  fs::path dir_;
};

TEST_F(LevelFileTest, WrittenLevelLoadsBackUnchangedAndQuietly) {
  const LevelFile level = SampleLevel();
  std::string problem;
  const fs::path path = dir_ / "Sample.level";
  ASSERT_TRUE(level.Write(path, problem)) << problem;
  // Writing goes through a temporary file beside the target, and success must not leave it behind.
  EXPECT_FALSE(fs::exists(dir_ / "Sample.level.tmp"));
  // Capturing starts after the write, so the demand for no log lines applies to loading.
  LogCapture log;
  const std::optional<LevelFile> loaded = LevelFile::Load(path);
  // Stops the test here, because everything below dereferences the loaded level.
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, level);
  EXPECT_TRUE(log.Lines().empty());
  const LevelFile::Group& cup = loaded->Groups[1];
  EXPECT_EQ(cup.SetBitCount(), 3);
  EXPECT_TRUE(cup.MaskBit(10, 2));
  EXPECT_TRUE(cup.MaskBit(4, 1));
  // The right-hand neighbour of a set cell, bit 16 next to bit 15. It would read as set if the
  // index were off by one.
  EXPECT_FALSE(cup.MaskBit(5, 1));
  EXPECT_EQ(cup.MaskWords[1], 1u);  // bit 32 = cell (10, 2)
  EXPECT_EQ(cup.FindLayer(L::Shadow)->Picture, "cup_shadow.png");
  // Asking for a layer or look the group lacks gives null, so callers have to check the result.
  EXPECT_EQ(cup.FindLayer(L::Cover), nullptr);
  ASSERT_NE(cup.FindLook(DifferenceKind::Variant), nullptr);
  EXPECT_EQ(cup.FindLook(DifferenceKind::Variant)->FindLayer(L::Image)->Picture, "cup_v1.png");
  EXPECT_EQ(cup.FindLook(DifferenceKind::Colour), nullptr);
}

TEST_F(LevelFileTest, BadFilesAreRefusedWithOneLineNamingFileAndProblem) {
  const std::string good = SampleLevel().Encode();
  // Offsets into the sample's bytes: magic 0, version 4.
  auto edited = [](std::function<void(LevelFile&)> edit) {
    LevelFile level = SampleLevel();
    edit(level);
    return level.Encode();
  };
  std::string version4 = good;
  // The version is stored lowest byte first, so changing this one byte turns it into 4.
  version4[4] = 4;
  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Problem;
  };
  // Each case breaks one rule and leaves the earlier checks satisfied, so the expected problem is
  // the first one met. Six mask rows make 66 cells and need three words; or-ing 2 into the second
  // word sets bit 33, while the last of 33 cells is bit 32. Cutting three bytes off the end leaves
  // one byte of the last group's four-byte look count.
  const std::vector<Case> cases = {
      {"empty", "", "not a level file (it does not begin with QLVL)"},
      {"other magic", "QLVX" + good.substr(4), "not a level file (it does not begin with QLVL)"},
      {"newer version", version4, "version 4, this game reads versions 1 to 3"},
      {"cut short", good.substr(0, good.size() - 3),
       "the file ends at byte " + std::to_string(good.size() - 3) +
           " in the middle of a look count"},
      {"trailing bytes", good + "xy", "2 bytes after the last group"},
      {"zero width", edited([](LevelFile& l) { l.Width = 0; }), "picture size 0 x 20"},
      {"mask short of a word", edited([](LevelFile& l) { l.Groups[1].MaskWords.pop_back(); }),
       "group \"cup\" has a mask of 1 words, its 11 x 3 cells need 2"},
      {"mask rows beyond its words", edited([](LevelFile& l) { l.Groups[1].MaskRows = 6; }),
       "group \"cup\" has a mask of 2 words, its 11 x 6 cells need 3"},
      {"bits past the last cell", edited([](LevelFile& l) { l.Groups[1].MaskWords[1] |= 2u; }),
       "group \"cup\" has mask bits set past its last cell"},
      {"pixel item without mask", edited([](LevelFile& l) {
         // The size and the words are emptied together. Clearing only one would trip the check of
         // words against cells before the pixel collision rule is reached.
         l.Groups[1].MaskWidth = l.Groups[1].MaskRows = 0;
         l.Groups[1].MaskWords.clear();
       }),
       "group \"cup\" has pixel collision without a mask"},
      {"mask larger than its rectangle",
       edited([](LevelFile& l) { l.Groups[1].WorldRect.width = 10; }),
       "group \"cup\" has a mask of 11 x 3 cells larger than its rectangle (-5, -4, 10 x 3)"},
      {"rectangle past the right edge",
       edited([](LevelFile& l) { l.Groups[2].WorldRect.x = 10.5f; }),
       "group \"box\" has the rectangle (10.5, 0, 10 x 10) outside the picture (-20, -10, 40 x "
       "20)"},
      {"layer below the bottom edge",
       edited([](LevelFile& l) { l.Groups[1].Layers[0].WorldRect.y = -11; }),
       "group \"cup\" layer Shadow has the rectangle (-6, -11, 13 x 2) outside the picture (-20, "
       "-10, 40 x 20)"},
      {"picture outside the folder",
       edited([](LevelFile& l) { l.Groups[0].Layers[0].Picture = "../back.png"; }),
       "group \"back\" layer Image names the picture \"../back.png\", not a plain file name"},
      {"missing layer picture",
       edited([](LevelFile& l) { l.Groups[2].Layers[0].Picture = "gone.png"; }),
       "group \"box\" layer Image picture gone.png is missing"},
      {"two layers of a kind", edited([](LevelFile& l) { l.Groups[1].Layers[0].Kind = L::Image; }),
       "group \"cup\" has two Image layers"},
      {"item without image", edited([](LevelFile& l) { l.Groups[2].Layers[0].Kind = L::Cover; }),
       "group \"box\" is an item without an Image layer"},
      {"item ID not its name", edited([](LevelFile& l) { l.Groups[2].ID = "crate"; }),
       "group \"box\" is an item with group ID \"crate\""},
      {"two items of one name",
       edited([](LevelFile& l) { l.Groups[2].Name = l.Groups[2].ID = "cup"; }),
       "two items are named \"cup\""},
      {"unknown collision", edited([](LevelFile& l) { l.Groups[2].Collision = static_cast<C>(3); }),
       "group \"box\" has collision type 3"},
      {"no kind of difference", edited([](LevelFile& l) { l.Groups[1].Kinds = 0; }),
       "group \"cup\" allows the kinds of difference 0, not a set of missing mirrored moved "
       "colour variant"},
      {"an unknown kind of difference", edited([](LevelFile& l) { l.Groups[2].Kinds = 33; }),
       "group \"box\" allows the kinds of difference 33, not a set of missing mirrored moved "
       "colour variant"},
      {"a kind drawn by a look, without one",
       edited([](LevelFile& l) { l.Groups[2].Kinds |= KindBit(DifferenceKind::Colour); }),
       "group \"box\" allows colour but has no colour look"},
      {"a look of a kind the item does not allow",
       edited([](LevelFile& l) { l.Groups[1].Kinds = kOnlyMissing; }),
       "group \"cup\" variant look is there but the item does not allow variant"},
      {"a look of a kind without looks",
       edited([](LevelFile& l) { l.Groups[1].Looks[0].Kind = DifferenceKind::Moved; }),
       "group \"cup\" has a look of kind 2"},
      {"two looks of a kind",
       edited([](LevelFile& l) { l.Groups[1].Looks.push_back(l.Groups[1].Looks[0]); }),
       "group \"cup\" has two variant looks"},
      {"a look's mask past its rectangle",
       edited([](LevelFile& l) { l.Groups[1].Looks[0].WorldRect.width = 12; }),
       "group \"cup\" variant look has a mask of 13 x 3 cells larger than its rectangle (-6, -4, "
       "12 x 3)"},
      {"a look without an image",
       edited([](LevelFile& l) { l.Groups[1].Looks[0].Layers[0].Kind = L::Shadow; }),
       "group \"cup\" variant look is a look without an Image layer"},
      {"a look's picture missing",
       edited([](LevelFile& l) { l.Groups[1].Looks[0].Layers[0].Picture = "gone.png"; }),
       "group \"cup\" variant look layer Image picture gone.png is missing"},
      {"an element with a look",
       edited([](LevelFile& l) { l.Groups[0].Looks.push_back(l.Groups[1].Looks[0]); }),
       "group \"back\" is an element with a look of its own"},
      {"difficulty past the classes", edited([](LevelFile& l) { l.Groups[1].Difficulty = 5; }),
       "group \"cup\" has difficulty 5, not 0 to 4"},
  };
  for (const Case& c : cases) {
    // The bytes go through a real file because the refusal line includes its path, and the picture
    // checks need the folder.
    const fs::path path = WriteBytes(c.Bytes);
    // A new capture for each case, so the count of one line refers to this load alone.
    LogCapture log;
    EXPECT_FALSE(LevelFile::Load(path).has_value()) << c.Name;
    // Exactly one line means that loading stops at the first problem and reports it once. The test
    // also must not index an empty list below.
    ASSERT_EQ(log.Lines().size(), 1u) << c.Name;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error) << c.Name;
    EXPECT_EQ(log.Lines()[0].text, "Level file " + path.string() + " refused: " + c.Problem)
        << c.Name;
  }
}

// The bytes an older writer gave a level without looks: no look count after each group's layers
// (version 2), nor kinds of difference after each variant (version 1).
std::string OlderBytes(const LevelFile& level, std::uint8_t version) {
  // Encodes in the current format and then cuts out what the older version did not have, walking
  // the records field by field. The level must have no looks: only the four-byte count is removed,
  // so the records of a look would stay behind and shift everything after them.
  std::string bytes = level.Encode();
  bytes[4] = static_cast<char>(version);
  auto u32 = [&bytes](std::size_t at) {
    std::uint32_t v = 0;
    // Numbers are stored lowest byte first. The cast to unsigned char keeps a byte above 0x7F from
    // being sign-extended and spoiling the higher bits.
    for (int i = 0; i < 4; ++i)
      v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
  };
  // Skips the four bytes of magic and the four of the version.
  std::size_t at = 8;
  // A string is a four-byte length followed by its bytes. For the name "Sample" this moves from 8
  // to 8 + 4 + 6 + 13 = 31, the first group's name.
  at += 4 + u32(at) + 4 + 4 + 1 + 4;  // name, size, pairs, group count
  for (const LevelFile::Group& g : level.Groups) {
    at += 4 + u32(at);  // name
    at += 4 + u32(at);  // ID
    at += 12;           // type, difficulty, variant
    if (version < 2) {
      // After the erase the offset already stands at the next field, so it is not advanced as it
      // is in the other branch.
      bytes.erase(at, 4);
    } else {
      at += 4;
    }
    // Collision type, rectangle, mask width and rows, word count, the words themselves and the
    // layer count. For the cup, with two words, that is 44 bytes.
    at += 4 + 16 + 8 + 4 + 4 * g.MaskWords.size() + 4;
    for (std::size_t l = 0; l < g.Layers.size(); ++l) {
      // A layer is its kind, picture name, rectangle, material and material name. The two names
      // vary in length, so each has to be read to find the next field.
      at += 4;
      at += 4 + u32(at) + 16 + 4;
      at += 4 + u32(at);
    }
    // The erase leaves the offset at the start of the next group, ready for the next pass.
    bytes.erase(at, 4);  // the look count
  }
  return bytes;
}

TEST_F(LevelFileTest, OlderFilesStillLoadWithoutLooksOrKinds) {
  LevelFile level = SampleLevel();
  for (LevelFile::Group& g : level.Groups) {
    // Looks and the variant bit must go together, since an item that allows the variant without a
    // look for it is refused. Clearing the looks is also what OlderBytes requires.
    g.Looks.clear();
    g.Kinds &= ~KindBit(DifferenceKind::Variant);
  }
  for (const std::uint8_t version : {1, 2}) {
    SCOPED_TRACE(version);
    const fs::path path = WriteBytes(OlderBytes(level, version));
    LogCapture log;
    const std::optional<LevelFile> loaded = LevelFile::Load(path);
    // If loading fails, the first log line is printed as the reason; the test for an empty log
    // avoids indexing into nothing.
    ASSERT_TRUE(loaded.has_value()) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    LevelFile expected = level;
    // A version 1 file has no kinds, so loading fills in kOnlyMissing for every group, the
    // background element included. Version 2 keeps the kinds it stores.
    if (version < 2) {
      for (LevelFile::Group& g : expected.Groups)
        g.Kinds = kOnlyMissing;
    }
    EXPECT_EQ(*loaded, expected);
    // Written again, it is a current file.
    EXPECT_EQ(static_cast<std::uint32_t>(loaded->Encode()[4]), LevelFile::CurrentVersion);
  }
}

TEST_F(LevelFileTest, AbsentFileIsRefusedAndAnInvalidLevelIsNotWritten) {
  LogCapture log;
  const fs::path absent = dir_ / "Absent.level";
  EXPECT_FALSE(LevelFile::Load(absent).has_value());
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Level file " + absent.string() + " refused: cannot be opened"));

  LevelFile bad = SampleLevel();
  // The cup still claims 11 x 3 cells, so the level now fails the same check that loading makes.
  bad.Groups[1].MaskWords.clear();
  std::string problem;
  const fs::path path = dir_ / "Bad.level";
  EXPECT_FALSE(bad.Write(path, problem));
  EXPECT_EQ(problem, "group \"cup\" has a mask of 0 words, its 11 x 3 cells need 2");
  // The refusal comes before the target is created, so an invalid level leaves no file under its
  // name.
  EXPECT_FALSE(fs::exists(path));

  // A disk with no room (the temporary file a link to /dev/full): nothing is left behind.
  const fs::path full = dir_ / "Full.level";
  // Write opens its temporary name through this link. The device accepts the opening and fails the
  // writing, which is how a full disk behaves.
  fs::create_symlink("/dev/full", dir_ / "Full.level.tmp");
  EXPECT_FALSE(SampleLevel().Write(full, problem));
  // The message names the temporary file, the one that could not be written, and not the target.
  EXPECT_EQ(problem, "cannot write " + (dir_ / "Full.level.tmp").string());
  // symlink_status looks at the link itself and does not follow it, so the check is whether the
  // link was removed, whatever it points to.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "Full.level.tmp")));
  EXPECT_FALSE(fs::exists(full));
}

// Start-up registers a level by its first record alone: it is refused exactly as the whole
// file's decoder refuses it, and a sound one names the picture.
TEST_F(LevelFileTest, TheHeaderAloneIsCheckedAsTheWholeFileIs) {
  const LevelFile sample = SampleLevel();
  const std::string good = sample.Encode();
  std::string problem;
  // ReadHeader takes a path and hands any problem back as text, so the caller decides how to
  // report it.
  const std::optional<LevelFile::Header> header = LevelFile::ReadHeader(WriteBytes(good), problem);
  ASSERT_TRUE(header.has_value()) << problem;
  EXPECT_EQ(header->Name, sample.Name);
  EXPECT_EQ(header->Width, sample.Width);
  EXPECT_EQ(header->Height, sample.Height);
  // The number of groups comes from the header's own field; no group has to be decoded for it.
  EXPECT_EQ(header->GroupCount, sample.Groups.size());

  std::string version4 = good;
  version4[4] = 4;
  std::string pairs2 = good;
  // Magic, version, the name's length and bytes, width and height: then the pairs flag.
  pairs2[12 + sample.Name.size() + 8] = 2;
  std::string tooMany = good;
  // The group count follows the flag, at byte 27. Four bytes of 0x7F make it 2139062143, far more
  // groups than the rest of the file could hold.
  std::memset(tooMany.data() + 12 + sample.Name.size() + 9, 0x7F, 4);
  std::string narrow = good;
  // Zeroes the four bytes of the width, which come straight after the name.
  std::memset(narrow.data() + 12 + sample.Name.size(), 0, 4);
  // Of the cut cases, 14 bytes leave two of the name's six letters, and 12 + 6 + 11 = 29 bytes
  // leave two of the group count's four.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"empty", ""},
               {"other magic", "QLVX" + good.substr(4)},
               {"newer version", version4},
               {"cut in the name", good.substr(0, 14)},
               {"cut in the group count", good.substr(0, 12 + sample.Name.size() + 11)},
               {"zero width", narrow},
               {"pairs flag 2", pairs2},
               {"more groups than bytes", tooMany}};
  for (const auto& c : cases) {
    std::string whole;
    // The whole decoder's message is the reference. No wording is fixed here, so a text may change
    // as long as both readers change with it.
    EXPECT_FALSE(LevelFile::Decode(c.bytes, whole).has_value()) << c.name;
    std::string start;
    EXPECT_FALSE(LevelFile::ReadHeader(WriteBytes(c.bytes), start).has_value()) << c.name;
    // This also requires that neither message mentions the file's path, since Decode is given only
    // bytes and could not name one.
    EXPECT_EQ(start, whole) << c.name;
  }
}

// Counts that no file of that size could hold are refused before anything is allocated.
TEST_F(LevelFileTest, ImpossibleCountsAreRefusedBeforeAllocating) {
  LevelFile tiny;
  // A level needs a size above zero, or it would be refused for that before the group count is
  // looked at.
  tiny.Width = tiny.Height = 4;
  std::string bytes = tiny.Encode();
  // The group count is the last field of a level without groups.
  const std::size_t countAt = bytes.size() - 4;
  // Sets the count to 4294967295, the largest that four bytes can hold, with nothing after it.
  std::memset(bytes.data() + countAt, 0xFF, 4);
  std::string problem;
  // Reserving room for that many groups before comparing the count with the bytes left would ask
  // for an enormous amount of memory, so the comparison has to come first.
  EXPECT_FALSE(LevelFile::Decode(bytes, problem).has_value());
  EXPECT_EQ(problem, "4294967295 groups announced in 0 bytes");
}

}  // namespace
}  // namespace quill
