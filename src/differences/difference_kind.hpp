#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

// How one difference of a level shows. Each item says which kinds it allows; the assembly
// picks one of them per difference.
enum class DifferenceKind : std::int32_t {
  // The item is drawn in one picture and left out of the other.
  Missing = 0,
  // The item is drawn flipped left to right in one picture.
  Mirrored = 1,
  // The item is drawn a little way off its place in one picture.
  Moved = 2,
  // The item is drawn in another colour in one picture (a recoloured copy made at import).
  Colour = 3,
  // One picture draws the author's second version of the item instead of the first.
  Variant = 4,
};

// The picture that holds the change: the one without the item, or with it flipped, moved,
// recoloured or in its second version.
enum class ChangedPicture : std::int32_t { First = 0, Second = 1 };

// A set of kinds, one bit per kind (bit 0 Missing, ...).
using DifferenceKinds = std::uint32_t;

constexpr DifferenceKinds KindBit(DifferenceKind kind) {
  return DifferenceKinds{1} << static_cast<std::int32_t>(kind);
}
constexpr DifferenceKinds kOnlyMissing = KindBit(DifferenceKind::Missing);
constexpr DifferenceKinds kEveryKind =
    KindBit(DifferenceKind::Missing) | KindBit(DifferenceKind::Mirrored) |
    KindBit(DifferenceKind::Moved) | KindBit(DifferenceKind::Colour) |
    KindBit(DifferenceKind::Variant);
// Every kind, in the order of the enumeration.
constexpr std::array<DifferenceKind, 5> kDifferenceKinds = {
    DifferenceKind::Missing, DifferenceKind::Mirrored, DifferenceKind::Moved,
    DifferenceKind::Colour, DifferenceKind::Variant};
// The kinds an item shows through a second drawing of its own (a look), instead of by leaving
// out, flipping or moving its one drawing.
constexpr bool HasLook(DifferenceKind kind) {
  return kind == DifferenceKind::Colour || kind == DifferenceKind::Variant;
}

// How far a moved item goes, in picture pixels: its own width or height within these bounds,
// or the shortest where that finds no room. An item larger than the longest on both sides would
// still overlap its old place.
constexpr float kMinMoveDistance = 32;
constexpr float kMaxMoveDistance = 96;

const char* ToString(DifferenceKind kind);
const char* ToString(ChangedPicture picture);

// The kinds named in a space-separated list ("missing colour moved"); an empty list allows
// missing only. An unknown word answers nothing and sets unknown to it.
std::optional<DifferenceKinds> ParseDifferenceKinds(std::string_view words, std::string& unknown);
// The same list back, in the order of the enumeration.
std::string DifferenceKindsText(DifferenceKinds kinds);
// The kind a word names ("mirrored"), or nothing.
std::optional<DifferenceKind> DifferenceKindNamed(std::string_view word);
// The kinds of a set, in the order of the enumeration.
std::vector<DifferenceKind> KindsOf(DifferenceKinds kinds);

}  // namespace quill
