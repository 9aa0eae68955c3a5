/*
 * Translates between difference kinds, their words and bit sets. ToString(DifferenceKind) is the
 * one table of words: parsing compares against it and the text form is built from it, so both
 * directions agree. Walking kDifferenceKinds gives lists in enumeration order, whatever order was
 * parsed.
 */
#include "differences/difference_kind.hpp"

#include "platform/engine/words.hpp"

namespace quill {

const char* ToString(DifferenceKind kind) {
  switch (kind) {
    case DifferenceKind::Missing:
      return "missing";
    case DifferenceKind::Mirrored:
      return "mirrored";
    case DifferenceKind::Moved:
      return "moved";
    case DifferenceKind::Colour:
      return "colour";
    case DifferenceKind::Variant:
      return "variant";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

const char* ToString(ChangedPicture picture) {
  return picture == ChangedPicture::First ? "first" : "second";
}

std::optional<DifferenceKinds> ParseDifferenceKinds(std::string_view words, std::string& unknown) {
  DifferenceKinds kinds = 0;
  for (const std::string_view word : SplitWords(words)) {
    const std::optional<DifferenceKind> kind = DifferenceKindNamed(word);
    if (!kind) {
      unknown = std::string(word);
      return std::nullopt;
    }
    // Repeated words set the same bit again; "moved missing" gives 4 | 1 = 5, which
    // DifferenceKindsText writes as "missing moved".
    kinds |= KindBit(*kind);
  }
  return kinds == 0 ? kOnlyMissing : kinds;
}

std::optional<DifferenceKind> DifferenceKindNamed(std::string_view word) {
  for (const DifferenceKind kind : kDifferenceKinds) {
    // The match is exact, so "Missing" with a capital is unknown.
    if (word == ToString(kind)) return kind;
  }
  return std::nullopt;
}

std::vector<DifferenceKind> KindsOf(DifferenceKinds kinds) {
  std::vector<DifferenceKind> out;
  for (const DifferenceKind kind : kDifferenceKinds) {
    if (kinds & KindBit(kind)) out.push_back(kind);
  }
  return out;
}

std::string DifferenceKindsText(DifferenceKinds kinds) {
  std::string text;
  for (const DifferenceKind kind : kDifferenceKinds) {
    if (!(kinds & KindBit(kind))) continue;
    if (!text.empty()) text += ' ';
    text += ToString(kind);
  }
  return text;
}

}  // namespace quill
