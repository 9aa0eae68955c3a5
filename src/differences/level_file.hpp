#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "differences/difference_kind.hpp"
#include "platform/engine/math_types.hpp"

namespace quill {

// One imported level picture: everything the picture scene needs to build its groups, with no
// editor in between. Written by hogimport, read by the game when it registers the picture scenes.
//
// Coordinates are world units of the picture: one unit per picture pixel, the origin at the
// picture's centre, y up; so the picture spans [-Width/2, Width/2) x [-Height/2, Height/2).
// Every rectangle is a Rect (lower-left corner, size).
//
// A level lives in a folder of its own, its layer pictures beside it:
//   levels/<LocationID>/<LocationID>.level, levels/<LocationID>/<layer name>.png
//
// On disk it is a small little-endian binary: the magic "QLVL", a 32-bit version and the fields
// below in declared order (strings as a 32-bit byte count and the bytes, floats as IEEE-754
// singles, a mask as its 32-bit words). Version 2 adds each group's kinds of difference after
// its variant, version 3 each group's looks after its layers; an older file still reads, its
// items allowing missing only (version 1) or having no looks (version 2). A file of any other
// version is refused rather than guessed at.
struct LevelFile {
  static constexpr std::uint32_t CurrentVersion = 3;
  static constexpr std::uint32_t OldestVersion = 1;
  static constexpr const char* Extension = ".level";

  // The numeric values are those of the layered picture description's enumerations, so a value
  // converts with a static_cast in either direction.
  enum class GroupType : std::int32_t { Element = 0, Item = 1 };
  enum class LayerType : std::int32_t { Image = 0, Cover = 1, Shadow = 2, Mask = 3 };
  enum class MaterialType : std::int32_t { Standard = 0, Solid = 1, Add = 2, Multiply = 3 };
  enum class CollisionType : std::int32_t { None = 0, Pixel = 1, Box = 2 };

  struct Layer {
    LayerType Kind = LayerType::Image;
    // File name of the layer's PNG in the level's folder (a plain name, never a path).
    std::string Picture;
    // Where the picture is drawn, in world units; its size is the PNG's size in pixels.
    Rect WorldRect;
    MaterialType Material = MaterialType::Standard;
    std::string MaterialName;

    bool operator==(const Layer&) const = default;
  };

  // A second drawing of an item, drawn instead of the group's own layers in the picture its
  // difference changes: the recoloured copy the import makes (Colour) or the author's second
  // version (Variant). It taps through its own rectangle and mask, laid out as the group's, with
  // the group's collision type.
  struct Look {
    DifferenceKind Kind = DifferenceKind::Variant;
    Rect WorldRect;
    std::int32_t MaskWidth = 0;
    std::int32_t MaskRows = 0;
    std::vector<std::uint32_t> MaskWords;
    std::vector<Layer> Layers;

    const Layer* FindLayer(LayerType kind) const;

    bool operator==(const Look&) const = default;
  };

  struct Group {
    std::string Name;
    // The group identifier; equal to Name for every item.
    std::string ID;
    GroupType Type = GroupType::Element;
    std::int32_t Difficulty = 0;
    std::int32_t Variant = 0;
    // The kinds of difference the item allows (see DifferenceKind); never empty.
    DifferenceKinds Kinds = kOnlyMissing;
    // None for elements. Box: the whole rectangle hits. Pixel: the mask decides.
    CollisionType Collision = CollisionType::None;
    // The collision rectangle (for an element, the extent of its image).
    Rect WorldRect;
    // Pixel groups only (0 x 0 otherwise): MaskWidth cells a row, MaskRows rows from the
    // rectangle's bottom edge up; cell (c, r) is bit c + r * MaskWidth, bit i in word i / 32 at
    // position i % 32, least significant first. Bits past MaskWidth * MaskRows are zero.
    std::int32_t MaskWidth = 0;
    std::int32_t MaskRows = 0;
    std::vector<std::uint32_t> MaskWords;
    // In drawing order within the group; at most one layer of each kind.
    std::vector<Layer> Layers;
    // Items only: one look for each of Colour and Variant that Kinds allows, and no other.
    std::vector<Look> Looks;

    std::int32_t MaskLength() const { return MaskWidth * MaskRows; }
    bool MaskBit(std::int32_t column, std::int32_t row) const;
    void SetMaskBit(std::int32_t column, std::int32_t row, bool value);
    std::int32_t SetBitCount() const;
    // The layer of that kind, or null.
    const Layer* FindLayer(LayerType kind) const;
    // The look of that kind, or null.
    const Look* FindLook(DifferenceKind kind) const;

    bool operator==(const Group&) const = default;
  };

  // The picture's name (its LocationID).
  std::string Name;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  // The picture holds its items in pairs (two groups with one ID).
  bool Pairs = false;
  // In drawing order, the first drawn first (the bottom-most).
  std::vector<Group> Groups;

  bool operator==(const LevelFile&) const = default;

  // The picture's extent in world units.
  Rect PictureRect() const;

  // The file's bytes.
  std::string Encode() const;
  // Reads and checks bytes (everything Validate checks except the layer pictures' presence).
  // On failure answers nothing and sets problem to one line saying what is wrong.
  static std::optional<LevelFile> Decode(std::string_view bytes, std::string& problem);
  // Consistency of a level in memory: sizes, rectangles inside the picture, mask lengths,
  // layer picture names, one layer per kind. Answers the first problem found.
  std::optional<std::string> Validate() const;

  // Writes the file (through a temporary beside it, so a failed write leaves the old file).
  // On failure answers false and sets problem.
  bool Write(const std::filesystem::path& path, std::string& problem) const;
  // Reads, decodes and validates a level file, and checks that every layer picture is present
  // beside it. A bad file is refused with one error line in the log,
  //   Level file <path> refused: <problem>
  // and nothing else happens; the caller goes on without that level.
  static std::optional<LevelFile> Load(const std::filesystem::path& path);

  // The file's first record: what start-up registers a level by, before the whole file is read
  // when the level's scene is built.
  struct Header {
    std::uint32_t Version = CurrentVersion;
    std::string Name;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool Pairs = false;
    std::uint32_t GroupCount = 0;
  };
  // The mark, version and first record from the file's first bytes only, checked exactly as
  // Decode checks them (the group count against the whole file's size); nothing, with the
  // problem, when they are not sound.
  static std::optional<Header> ReadHeader(const std::filesystem::path& path, std::string& problem);
  // As Load, without logging: the problem comes back to the caller.
  static std::optional<LevelFile> Load(const std::filesystem::path& path, std::string& problem);
};

const char* ToString(LevelFile::GroupType value);
const char* ToString(LevelFile::LayerType value);
const char* ToString(LevelFile::MaterialType value);
const char* ToString(LevelFile::CollisionType value);

}  // namespace quill
