/*
 * Turns a level into its binary form and back, and refuses data that breaks the rules of a level.
 * Encode writes through Writer; Decode reads the same fields in the same order through Reader and
 * ends in Validate, the check Write also makes before saving. ReadHeader stops after the first
 * record and shares DecodeHeader with the full path. Load then requires the layer pictures to
 * exist beside the file. Failures come back as an empty optional or false with the reason in
 * problem, and counts read from a file are checked before memory is sized by them.
 */
#include "differences/level_file.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "platform/engine/log.hpp"

namespace quill {

namespace {

// std::bit_cast, which the browser build's standard library does not have yet.
template <typename To, typename From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  // Copying the bytes is defined behaviour, where reading through a cast pointer would break the
  // aliasing rules. Both types must be trivially copyable; only their sizes are asserted.
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// Exactly four bytes with no terminating zero, so sizeof kMagic is the length both written and
// compared.
constexpr char kMagic[4] = {'Q', 'L', 'V', 'L'};
// Larger pictures than this are not level art; the bound also keeps MaskWidth * MaskRows far
// from overflowing an int32.
constexpr std::int32_t kMaxSide = 16384;
// The message in ValidateGroup spells the range out as "0 to 4", so a change here needs a change
// there.
constexpr std::int32_t kMaxDifficulty = 4;

// Rounds up to whole 32-bit words: 0 cells need 0 words, 32 need 1 and 33 need 2. The 64-bit
// parameter keeps the added 31 from overflowing.
std::int32_t WordsFor(std::int64_t bits) {
  return static_cast<std::int32_t>((bits + 31) / 32);
}

class Writer {
 public:
  // Lowest byte first whatever the machine's own byte order: 0x01020304 goes out as 04 03 02 01.
  // Every integer, float and length passes through here, and Reader::U32 is its mirror.
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void F32(float v) { U32(BitCast<std::uint32_t>(v)); }
  void Bool(bool v) { out_.push_back(v ? 1 : 0); }
  // The length in bytes goes first and there is no terminator, so an empty string takes four
  // bytes.
  void Str(const std::string& s) {
    U32(static_cast<std::uint32_t>(s.size()));
    out_.append(s);
  }
  void RectValue(const Rect& r) {
    F32(r.x);
    F32(r.y);
    F32(r.width);
    F32(r.height);
  }
  // The word count is stored although it follows from width and rows; ValidateShape compares the
  // two after reading.
  void Mask(std::int32_t width, std::int32_t rows, const std::vector<std::uint32_t>& words) {
    I32(width);
    I32(rows);
    U32(static_cast<std::uint32_t>(words.size()));
    for (const std::uint32_t word : words)
      U32(word);
  }
  void Layers(const std::vector<LevelFile::Layer>& layers) {
    U32(static_cast<std::uint32_t>(layers.size()));
    for (const LevelFile::Layer& layer : layers) {
      I32(static_cast<std::int32_t>(layer.Kind));
      Str(layer.Picture);
      RectValue(layer.WorldRect);
      I32(static_cast<std::int32_t>(layer.Material));
      Str(layer.MaterialName);
    }
  }
  void Raw(const char* data, std::size_t size) { out_.append(data, size); }
  // Moves the buffer out, so this is the last call on a Writer.
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// Reads little-endian values; the first read past the end sets the problem and every later
// read answers zero, so the decoder checks once per record instead of once per value.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool Failed() const { return failed_; }
  std::size_t Offset() const { return offset_; }
  std::size_t Remaining() const { return bytes_.size() - offset_; }
  const std::string& What() const { return what_; }

  // Only checks that size bytes are left; the caller advances offset_ itself. Since nothing
  // advances without this check, offset_ stays within the bytes and Remaining cannot wrap below
  // zero. The first failure keeps its text, as later calls return before touching what_.
  bool Take(std::size_t size, const char* what) {
    if (failed_) return false;
    if (Remaining() < size) {
      failed_ = true;
      what_ = std::string("the file ends at byte ") + std::to_string(bytes_.size()) +
              " in the middle of " + what;
      return false;
    }
    return true;
  }
  std::uint32_t U32(const char* what) {
    if (!Take(4, what)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[offset_ + i])) << (8 * i);
    offset_ += 4;
    return v;
  }
  std::int32_t I32(const char* what) { return static_cast<std::int32_t>(U32(what)); }
  // Any bit pattern is accepted here, infinities and NaN included; rectangles are tested by Finite
  // during validation.
  float F32(const char* what) { return BitCast<float>(U32(what)); }
  std::uint8_t Byte(const char* what) {
    if (!Take(1, what)) return 0;
    return static_cast<std::uint8_t>(bytes_[offset_++]);
  }
  std::string Str(const char* what) {
    const std::uint32_t size = U32(what);
    // The length is compared with what is left before the string is built, so a false length fails
    // instead of allocating. If reading the length itself failed, size is 0, but Take still
    // answers false.
    if (!Take(size, what)) return {};
    std::string s(bytes_.substr(offset_, size));
    offset_ += size;
    return s;
  }
  Rect RectValue(const char* what) {
    Rect r;
    r.x = F32(what);
    r.y = F32(what);
    r.width = F32(what);
    r.height = F32(what);
    return r;
  }
  // The view points into the bytes the Reader was given and lives no longer than they do. On
  // failure it is empty, so check Failed before using its data.
  std::string_view Raw(std::size_t size, const char* what) {
    if (!Take(size, what)) return {};
    std::string_view v = bytes_.substr(offset_, size);
    offset_ += size;
    return v;
  }

 private:
  // Not owned: the caller keeps the bytes alive as long as the Reader.
  std::string_view bytes_;
  std::size_t offset_ = 0;
  bool failed_ = false;
  std::string what_;
};

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

std::string RectText(const Rect& r) {
  auto num = [](float v) {
    std::string s = std::to_string(v);
    // std::to_string gives six decimals. 12.500000 becomes 12.5; 100.000000 loses its decimals
    // down to "100.", where the point stops the loop and protects the zeros before it, and the
    // next step drops the point.
    while (s.size() > 1 && s.back() == '0')
      s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  };
  return "(" + num(r.x) + ", " + num(r.y) + ", " + num(r.width) + " x " + num(r.height) + ")";
}

bool Finite(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
         std::isfinite(r.height);
}

// Layer pictures are looked up beside the level file; a name that reaches elsewhere (a folder,
// "..", an absolute path) would let a level read files outside its own folder.
bool PlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    // Backslash and colon are refused on every platform, so a level is accepted or refused alike
    // everywhere. A zero byte would end the name early in system calls that take C strings.
    if (c == '/' || c == '\\' || c == '\0' || c == ':') return false;
  }
  return true;
}

// Decoding casts raw integers to enums unchecked, so a value may match no enumerator until it
// passes here. The enumerators must run from 0 without gaps, and last must be the highest; a new
// one added at the end has to be passed by the callers.
template <typename E>
bool ValidEnum(E value, E last) {
  const auto v = static_cast<std::int32_t>(value);
  return v >= 0 && v <= static_cast<std::int32_t>(last);
}

// The tap rectangle and mask of a group or of one of its looks.
std::optional<std::string> ValidateShape(const std::string& who, LevelFile::CollisionType collision,
                                         const Rect& rect, std::int32_t maskWidth,
                                         std::int32_t maskRows,
                                         const std::vector<std::uint32_t>& words,
                                         const Rect& picture) {
  // Finite has to be asked as well, because comparisons with NaN are false and a NaN width would
  // pass the test against 0. A width or height of zero is allowed here, unlike in a layer.
  if (!Finite(rect) || rect.width < 0 || rect.height < 0)
    return who + " has the rectangle " + RectText(rect);
  if (!picture.Encloses(rect))
    return who + " has the rectangle " + RectText(rect) + " outside the picture " +
           RectText(picture);
  const std::string cells = std::to_string(maskWidth) + " x " + std::to_string(maskRows) + " cells";
  // Negative and oversized sides are turned away before they are multiplied. With the picture
  // limited to kMaxSide by Validate, a mask has at most 16384 * 16384 = 268435456 cells.
  if (maskWidth < 0 || maskRows < 0 || maskWidth > picture.width || maskRows > picture.height)
    return who + " has a mask of " + cells;
  // No mask is written as 0 x 0; a single zero side is refused, although it would also give zero
  // cells.
  if ((maskWidth == 0) != (maskRows == 0)) return who + " has a mask of " + cells;
  const std::int64_t bits = static_cast<std::int64_t>(maskWidth) * maskRows;
  if (static_cast<std::int64_t>(words.size()) != WordsFor(bits))
    return who + " has a mask of " + std::to_string(words.size()) + " words, its " + cells +
           " need " + std::to_string(WordsFor(bits));
  // Unused high bits of the last word must be zero, or SetBitCount would count cells that do not
  // exist. A 5 x 7 mask has 35 cells in two words; 35 % 32 = 3, so the last word shifted right by
  // 3 must be 0. When the cells fill the last word there is nothing to test.
  if (bits % 32 != 0 && !words.empty() && (words.back() >> (bits % 32)) != 0)
    return who + " has mask bits set past its last cell";
  if (collision == LevelFile::CollisionType::Pixel) {
    if (bits == 0) return who + " has pixel collision without a mask";
    // Rounding up allows a cell for a partly covered pixel: a rectangle 10.2 wide may have 11
    // columns, not 12. The limit applies to pixel collision only.
    if (maskWidth > std::ceil(rect.width) || maskRows > std::ceil(rect.height))
      return who + " has a mask of " + cells + " larger than its rectangle " + RectText(rect);
  }
  return std::nullopt;
}

// Layers of a group or of a look: one of each kind, plain picture names, inside the picture,
// and an Image among them when image is asked for.
std::optional<std::string> ValidateLayers(const std::string& who,
                                          const std::vector<LevelFile::Layer>& layers,
                                          const Rect& picture, bool image, const char* what) {
  std::set<LevelFile::LayerType> kinds;
  for (const LevelFile::Layer& layer : layers) {
    // The range is checked before the kind is put into any text by name, so lwho names a real
    // layer kind.
    if (!ValidEnum(layer.Kind, LevelFile::LayerType::Mask))
      return who + " has a layer of type " + std::to_string(static_cast<std::int32_t>(layer.Kind));
    const std::string lwho = who + " layer " + ToString(layer.Kind);
    if (!kinds.insert(layer.Kind).second)
      return who + " has two " + ToString(layer.Kind) + " layers";
    if (!ValidEnum(layer.Material, LevelFile::MaterialType::Multiply))
      return lwho + " has material " + std::to_string(static_cast<std::int32_t>(layer.Material));
    if (!PlainFileName(layer.Picture))
      return lwho + " names the picture " + Quoted(layer.Picture) + ", not a plain file name";
    if (!Finite(layer.WorldRect) || layer.WorldRect.width <= 0 || layer.WorldRect.height <= 0)
      return lwho + " has the rectangle " + RectText(layer.WorldRect);
    if (!picture.Encloses(layer.WorldRect))
      return lwho + " has the rectangle " + RectText(layer.WorldRect) + " outside the picture " +
             RectText(picture);
  }
  // Asked for items and for looks. Elements pass false and may have no layers at all.
  if (image && !kinds.contains(LevelFile::LayerType::Image))
    return who + " is " + what + " without an Image layer";
  return std::nullopt;
}

std::optional<std::string> ValidateGroup(const LevelFile::Group& g, const Rect& picture,
                                         std::size_t index) {
  // A group without a name is identified by its index, so the message can still point to it.
  const std::string who =
      g.Name.empty() ? "group " + std::to_string(index) : "group " + Quoted(g.Name);
  if (g.Name.empty()) return who + " has no name";
  if (!ValidEnum(g.Type, LevelFile::GroupType::Item))
    return who + " has group type " + std::to_string(static_cast<std::int32_t>(g.Type));
  if (!ValidEnum(g.Collision, LevelFile::CollisionType::Box))
    return who + " has collision type " + std::to_string(static_cast<std::int32_t>(g.Collision));
  const bool item = g.Type == LevelFile::GroupType::Item;
  if (item) {
    // For an item the ID must repeat the name; an element's ID is not checked.
    if (g.ID != g.Name) return who + " is an item with group ID " + Quoted(g.ID);
    if (g.Difficulty < 0 || g.Difficulty > kMaxDifficulty)
      return who + " has difficulty " + std::to_string(g.Difficulty) + ", not 0 to 4";
  }
  // Kinds is a set of bits. It must hold at least one and none outside kEveryKind, and this
  // applies to elements too, although they can have no looks.
  if (g.Kinds == 0 || (g.Kinds & ~kEveryKind) != 0)
    return who + " allows the kinds of difference " + std::to_string(g.Kinds) + ", not a set of " +
           DifferenceKindsText(kEveryKind);
  if (auto bad = ValidateShape(who, g.Collision, g.WorldRect, g.MaskWidth, g.MaskRows, g.MaskWords,
                               picture))
    return bad;
  if (auto bad = ValidateLayers(who, g.Layers, picture, item, "an item")) return bad;

  if (!item && !g.Looks.empty()) return who + " is an element with a look of its own";
  DifferenceKinds looks = 0;
  for (const LevelFile::Look& look : g.Looks) {
    // The range check comes first, so HasLook and KindBit are given only known kinds.
    if (!ValidEnum(look.Kind, DifferenceKind::Variant) || !HasLook(look.Kind))
      return who + " has a look of kind " + std::to_string(static_cast<std::int32_t>(look.Kind));
    const std::string lwho = who + " " + ToString(look.Kind) + " look";
    // looks gathers the kinds seen so far; it catches duplicates here and shows after the loop
    // which looks are absent.
    if (looks & KindBit(look.Kind)) return who + " has two " + ToString(look.Kind) + " looks";
    looks |= KindBit(look.Kind);
    if (!(g.Kinds & KindBit(look.Kind)))
      return lwho + " is there but the item does not allow " + ToString(look.Kind);
    // A look has its own rectangle and mask but shares the group's collision type, so under pixel
    // collision every look needs a mask as well.
    if (auto bad = ValidateShape(lwho, g.Collision, look.WorldRect, look.MaskWidth, look.MaskRows,
                                 look.MaskWords, picture))
      return bad;
    if (auto bad = ValidateLayers(lwho, look.Layers, picture, true, "a look")) return bad;
  }
  // The reverse of the test in the loop above: there each look must be allowed, here each allowed
  // kind that needs a look must have one. Together they make the looks of an item match its Kinds
  // exactly.
  for (const DifferenceKind kind : kDifferenceKinds) {
    if (item && HasLook(kind) && (g.Kinds & KindBit(kind)) && !(looks & KindBit(kind)))
      return who + " allows " + ToString(kind) + " but has no " + ToString(kind) + " look";
  }
  return std::nullopt;
}

}  // namespace

// Cells are numbered row by row and packed 32 to a word, lowest bit first. With MaskWidth 10,
// column 3 of row 4 is cell 43: word 43 >> 5 = 1, bit 43 & 31 = 11. Cells outside the mask read as
// unset. MaskWords must already cover the whole mask, which Validate checks.
bool LevelFile::Group::MaskBit(std::int32_t column, std::int32_t row) const {
  if (column < 0 || row < 0 || column >= MaskWidth || row >= MaskRows) return false;
  const std::int32_t i = column + row * MaskWidth;
  return (MaskWords[static_cast<std::size_t>(i >> 5)] >> (i & 31)) & 1u;
}

// MaskWidth and MaskRows must be set first, since a cell outside them is ignored. The words are
// added, all zero, on the first write that finds too few, so a new mask needs no separate
// allocation.
void LevelFile::Group::SetMaskBit(std::int32_t column, std::int32_t row, bool value) {
  if (column < 0 || row < 0 || column >= MaskWidth || row >= MaskRows) return;
  const std::int32_t i = column + row * MaskWidth;
  if (MaskWords.size() < static_cast<std::size_t>(WordsFor(MaskLength())))
    MaskWords.resize(static_cast<std::size_t>(WordsFor(MaskLength())), 0);
  std::uint32_t& word = MaskWords[static_cast<std::size_t>(i >> 5)];
  const std::uint32_t bit = 1u << (i & 31);
  word = value ? (word | bit) : (word & ~bit);
}

// Counts whole words, so the result is the number of set cells only while the bits past the last
// cell are zero, as Validate requires.
std::int32_t LevelFile::Group::SetBitCount() const {
  std::int32_t count = 0;
  for (const std::uint32_t w : MaskWords)
    count += std::popcount(w);
  return count;
}

const LevelFile::Layer* LevelFile::Group::FindLayer(LayerType kind) const {
  for (const Layer& layer : Layers) {
    if (layer.Kind == kind) return &layer;
  }
  return nullptr;
}

const LevelFile::Look* LevelFile::Group::FindLook(DifferenceKind kind) const {
  for (const Look& look : Looks) {
    if (look.Kind == kind) return &look;
  }
  return nullptr;
}

const LevelFile::Layer* LevelFile::Look::FindLayer(LayerType kind) const {
  for (const Layer& layer : Layers) {
    if (layer.Kind == kind) return &layer;
  }
  return nullptr;
}

// The world origin is the centre of the picture: 100 x 50 gives (-50, -25, 100 x 50). Rectangles
// of groups, looks and layers are checked against this one.
Rect LevelFile::PictureRect() const {
  return {-Width * 0.5f, -Height * 0.5f, static_cast<float>(Width), static_cast<float>(Height)};
}

// Always writes the current version, with kinds and looks, whatever version the level was read
// from. It does not validate; Write does that first. The field order is the format: a change here
// needs the same change in DecodeHeader or Decode and a new version number, or existing files
// would be misread.
std::string LevelFile::Encode() const {
  Writer w;
  w.Raw(kMagic, sizeof kMagic);
  w.U32(CurrentVersion);
  w.Str(Name);
  w.I32(Width);
  w.I32(Height);
  w.Bool(Pairs);
  w.U32(static_cast<std::uint32_t>(Groups.size()));
  for (const Group& g : Groups) {
    w.Str(g.Name);
    w.Str(g.ID);
    w.I32(static_cast<std::int32_t>(g.Type));
    w.I32(g.Difficulty);
    w.I32(g.Variant);
    w.U32(g.Kinds);
    w.I32(static_cast<std::int32_t>(g.Collision));
    w.RectValue(g.WorldRect);
    w.Mask(g.MaskWidth, g.MaskRows, g.MaskWords);
    w.Layers(g.Layers);
    w.U32(static_cast<std::uint32_t>(g.Looks.size()));
    for (const Look& look : g.Looks) {
      w.I32(static_cast<std::int32_t>(look.Kind));
      w.RectValue(look.WorldRect);
      w.Mask(look.MaskWidth, look.MaskRows, look.MaskWords);
      w.Layers(look.Layers);
    }
  }
  return w.Take();
}

namespace {

// A mask's size and words; a word count the rest of the file cannot hold is refused before
// anything is allocated.
bool ReadMask(Reader& r, const std::string& group, std::int32_t& width, std::int32_t& rows,
              std::vector<std::uint32_t>& words, std::string& problem) {
  width = r.I32("a mask size");
  rows = r.I32("a mask size");
  const std::uint32_t count = r.U32("a mask size");
  // With 400 bytes left at most 100 words can follow, so a count of 1000 is refused. Dividing the
  // remainder instead of multiplying the count leaves nothing to overflow.
  if (!r.Failed() && count > r.Remaining() / 4) {
    problem = "group " + Quoted(group) + " announces " + std::to_string(count) + " mask words in " +
              std::to_string(r.Remaining()) + " bytes";
    return false;
  }
  // After a failed read the mask stays empty and the answer is still true; Decode finds the
  // failure at the end of the group. False is kept for a problem described here.
  words.resize(r.Failed() ? 0 : count);
  for (std::uint32_t& word : words)
    word = r.U32("a mask");
  return true;
}

bool ReadLayers(Reader& r, const std::string& group, std::vector<LevelFile::Layer>& layers,
                std::string& problem) {
  const std::uint32_t count = r.U32("a layer count");
  // A group or look may hold one layer of each kind at most, so a larger count cannot be valid and
  // is refused before the resize. This relies on Mask being the last kind.
  if (!r.Failed() && count > static_cast<std::uint32_t>(LevelFile::LayerType::Mask) + 1) {
    problem = "group " + Quoted(group) + " has " + std::to_string(count) + " layers";
    return false;
  }
  layers.resize(r.Failed() ? 0 : count);
  for (LevelFile::Layer& layer : layers) {
    layer.Kind = static_cast<LevelFile::LayerType>(r.I32("a layer"));
    layer.Picture = r.Str("a layer picture name");
    layer.WorldRect = r.RectValue("a layer rectangle");
    layer.Material = static_cast<LevelFile::MaterialType>(r.I32("a layer"));
    layer.MaterialName = r.Str("a layer material name");
  }
  return true;
}

// The mark, the version and the first record at the start of r, for a file of fileSize bytes.
std::optional<LevelFile::Header> DecodeHeader(Reader& r, std::uint64_t fileSize,
                                              std::string& problem) {
  // A file too short for the mark gets the same answer as one with another mark. Failed is asked
  // first, because the view has no bytes to compare after a failure.
  const std::string_view magic = r.Raw(sizeof kMagic, "the file mark");
  if (r.Failed() || std::memcmp(magic.data(), kMagic, sizeof kMagic) != 0) {
    problem = "not a level file (it does not begin with QLVL)";
    return std::nullopt;
  }
  const std::uint32_t version = r.U32("the version");
  if (r.Failed()) {
    problem = r.What();
    return std::nullopt;
  }
  // Checked before anything else is read, since the meaning of the bytes that follow depends on
  // the version.
  if (version < LevelFile::OldestVersion || version > LevelFile::CurrentVersion) {
    problem = "version " + std::to_string(version) + ", this game reads versions " +
              std::to_string(LevelFile::OldestVersion) + " to " +
              std::to_string(LevelFile::CurrentVersion);
    return std::nullopt;
  }
  LevelFile::Header header;
  header.Version = version;
  header.Name = r.Str("the picture name");
  header.Width = r.I32("the picture size");
  header.Height = r.I32("the picture size");
  const std::uint8_t pairs = r.Byte("the pairs flag");
  header.Pairs = pairs != 0;
  header.GroupCount = r.U32("the group count");
  if (r.Failed()) {
    problem = r.What();
    return std::nullopt;
  }
  // The raw byte is kept for this test, because the bool in the header has already turned every
  // nonzero value into true.
  if (pairs > 1) {
    problem = "pairs flag " + std::to_string(pairs);
    return std::nullopt;
  }
  if (header.Width < 1 || header.Height < 1 || header.Width > kMaxSide ||
      header.Height > kMaxSide) {
    problem =
        "picture size " + std::to_string(header.Width) + " x " + std::to_string(header.Height);
    return std::nullopt;
  }
  // Each group takes at least 56 bytes, so a count beyond that is a lie told before the
  // allocation it would cause.
  const std::uint64_t rest = fileSize - r.Offset();
  // The 56 bytes are a version 1 group with nothing in it: two string lengths and four integers
  // make 24, the rectangle 16, the mask sizes and word count 12, the layer count 4. Later versions
  // only add fields, so the bound holds for them as well.
  if (header.GroupCount > rest / 56) {
    problem = std::to_string(header.GroupCount) + " groups announced in " + std::to_string(rest) +
              " bytes";
    return std::nullopt;
  }
  return header;
}

}  // namespace

std::optional<LevelFile::Header> LevelFile::ReadHeader(const std::filesystem::path& path,
                                                       std::string& problem) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "cannot be opened";
    return std::nullopt;
  }
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    problem = "cannot be read";
    return std::nullopt;
  }
  // The first record with a picture name far longer than any (a longer one is no picture
  // name); the bound keeps a bad length from a big read.
  constexpr std::size_t kLongestName = 4096;
  // 12 bytes stand before the name (mark, version, name length) and 13 after it (width, height,
  // pairs flag, group count).
  constexpr std::size_t kHead = 12 + kLongestName + 13;
  std::string head(static_cast<std::size_t>(std::min<std::uintmax_t>(size, kHead)), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Asking for no more than the file's size means a good read fills the buffer exactly; a short
  // one means the file could not be read as measured.
  if (in.bad() || static_cast<std::size_t>(in.gcount()) != head.size()) {
    problem = "cannot be read";
    return std::nullopt;
  }
  Reader r(head);
  std::optional<Header> header = DecodeHeader(r, size, problem);
  // The Reader ran out of the head, not of the file, so its text about the file's end would
  // mislead. A name of 4097 bytes needs 12 + 4097 + 13 = 4122 bytes, one more than the head holds.
  // The prefix compared here must stay the one Reader::Take writes.
  if (!header && head.size() < size && problem.rfind("the file ends at byte", 0) == 0) {
    problem = "a picture name longer than " + std::to_string(kLongestName) + " bytes";
  }
  return header;
}

std::optional<LevelFile> LevelFile::Decode(std::string_view bytes, std::string& problem) {
  Reader r(bytes);
  std::optional<Header> header = DecodeHeader(r, bytes.size(), problem);
  if (!header) return std::nullopt;
  LevelFile level;
  level.Name = std::move(header->Name);
  level.Width = header->Width;
  level.Height = header->Height;
  level.Pairs = header->Pairs;
  const std::uint32_t groupCount = header->GroupCount;
  // DecodeHeader has already held the count against the size of the bytes, which bounds this
  // allocation.
  level.Groups.resize(groupCount);
  for (std::uint32_t gi = 0; gi < groupCount; ++gi) {
    Group& g = level.Groups[gi];
    g.Name = r.Str("a group name");
    g.ID = r.Str("a group ID");
    g.Type = static_cast<GroupType>(r.I32("a group"));
    g.Difficulty = r.I32("a group");
    g.Variant = r.I32("a group");
    // Version 1 has no kinds field; its groups allow only the missing kind. Looks came with
    // version 3, so older groups are left with none.
    g.Kinds = header->Version >= 2 ? r.U32("a group") : kOnlyMissing;
    g.Collision = static_cast<CollisionType>(r.I32("a group"));
    g.WorldRect = r.RectValue("a group rectangle");
    if (!ReadMask(r, g.Name, g.MaskWidth, g.MaskRows, g.MaskWords, problem) ||
        !ReadLayers(r, g.Name, g.Layers, problem))
      return std::nullopt;
    if (header->Version >= 3) {
      const std::uint32_t looks = r.U32("a look count");
      if (!r.Failed() && looks > kDifferenceKinds.size()) {
        problem = "group " + Quoted(g.Name) + " has " + std::to_string(looks) + " looks";
        return std::nullopt;
      }
      g.Looks.resize(r.Failed() ? 0 : looks);
      for (Look& look : g.Looks) {
        look.Kind = static_cast<DifferenceKind>(r.I32("a look"));
        look.WorldRect = r.RectValue("a look rectangle");
        if (!ReadMask(r, g.Name, look.MaskWidth, look.MaskRows, look.MaskWords, problem) ||
            !ReadLayers(r, g.Name, look.Layers, problem))
          return std::nullopt;
      }
    }
    // One check serves the whole group: after a failure the reads above gave zeros and empty
    // lists, and none of that leaves this function.
    if (r.Failed()) {
      problem = r.What();
      return std::nullopt;
    }
  }
  // Leftover bytes mean the counts and the contents disagree, so the file is refused, not read in
  // part.
  if (r.Remaining() != 0) {
    problem = std::to_string(r.Remaining()) + " bytes after the last group";
    return std::nullopt;
  }
  // Enums, rectangles, masks and names have only been read so far; their rules are applied here,
  // once the whole level is there.
  if (auto bad = level.Validate()) {
    problem = *bad;
    return std::nullopt;
  }
  return level;
}

std::optional<std::string> LevelFile::Validate() const {
  if (Width < 1 || Height < 1 || Width > kMaxSide || Height > kMaxSide)
    return "picture size " + std::to_string(Width) + " x " + std::to_string(Height);
  const Rect picture = PictureRect();
  // The views refer to the names in Groups, which stay unchanged during the call. Only item names
  // must be unique; elements may share a name with each other or with an item.
  std::set<std::string_view> items;
  for (std::size_t i = 0; i < Groups.size(); ++i) {
    if (auto bad = ValidateGroup(Groups[i], picture, i)) return bad;
    if (Groups[i].Type == GroupType::Item && !items.insert(Groups[i].Name).second)
      return "two items are named " + Quoted(Groups[i].Name);
  }
  return std::nullopt;
}

bool LevelFile::Write(const std::filesystem::path& path, std::string& problem) const {
  if (auto bad = Validate()) {
    problem = *bad;
    return false;
  }
  const std::string bytes = Encode();
  // The bytes go to a temporary file in the same folder, which then takes the place of the old
  // one. If writing fails, the existing level file has not been touched.
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      problem = "cannot write " + temp.string();
      return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last buffered bytes, so a full disk may show only now; the stream is
    // therefore tested after the close.
    out.close();
    if (!out) {
      problem = "cannot write " + temp.string();
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // The message is built before the clean-up, because remove overwrites ec.
    problem = "cannot replace " + path.string() + " (" + ec.message() + ")";
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

std::optional<LevelFile> LevelFile::Load(const std::filesystem::path& path, std::string& problem) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "cannot be opened";
    return std::nullopt;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    problem = "cannot be read";
    return std::nullopt;
  }
  std::optional<LevelFile> level = Decode(bytes, problem);
  if (!level) return std::nullopt;
  // Decode has already accepted each picture as a plain file name, so joining it to the folder
  // stays inside that folder.
  const std::filesystem::path folder = path.parent_path();
  for (const Group& g : level->Groups) {
    auto present = [&](const std::vector<Layer>& layers, const std::string& who) {
      for (const Layer& layer : layers) {
        std::error_code ec;
        // With an error code given, a file that cannot be examined answers false instead of
        // throwing, and so counts as missing.
        if (!std::filesystem::is_regular_file(folder / layer.Picture, ec)) {
          problem =
              who + " layer " + ToString(layer.Kind) + " picture " + layer.Picture + " is missing";
          return false;
        }
      }
      return true;
    };
    const std::string who = "group " + Quoted(g.Name);
    if (!present(g.Layers, who)) return std::nullopt;
    for (const Look& look : g.Looks) {
      if (!present(look.Layers, who + " " + ToString(look.Kind) + " look")) return std::nullopt;
    }
  }
  return level;
}

// For callers that need no reason: it is logged here, while the overload with problem leaves
// reporting to its caller.
std::optional<LevelFile> LevelFile::Load(const std::filesystem::path& path) {
  std::string problem;
  std::optional<LevelFile> level = Load(path, problem);
  if (!level) Log::Error("Level file " + path.string() + " refused: " + problem);
  return level;
}

// In this and the other ToString functions, a value that matches no enumerator gives "?", never
// null, so the result can go straight into a message.
const char* ToString(LevelFile::GroupType value) {
  switch (value) {
    case LevelFile::GroupType::Element:
      return "Element";
    case LevelFile::GroupType::Item:
      return "Item";
  }
  return "?";
}

const char* ToString(LevelFile::LayerType value) {
  switch (value) {
    case LevelFile::LayerType::Image:
      return "Image";
    case LevelFile::LayerType::Cover:
      return "Cover";
    case LevelFile::LayerType::Shadow:
      return "Shadow";
    case LevelFile::LayerType::Mask:
      return "Mask";
  }
  return "?";
}

const char* ToString(LevelFile::MaterialType value) {
  switch (value) {
    case LevelFile::MaterialType::Standard:
      return "Standard";
    case LevelFile::MaterialType::Solid:
      return "Solid";
    case LevelFile::MaterialType::Add:
      return "Add";
    case LevelFile::MaterialType::Multiply:
      return "Multiply";
  }
  return "?";
}

const char* ToString(LevelFile::CollisionType value) {
  switch (value) {
    case LevelFile::CollisionType::None:
      return "None";
    case LevelFile::CollisionType::Pixel:
      return "Pixel";
    case LevelFile::CollisionType::Box:
      return "Box";
  }
  return "?";
}

}  // namespace quill
