#include "differences/difference_kind.hpp"

namespace quill {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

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
  return "?";
}

const char* ToString(ChangedPicture picture) {
  return picture == ChangedPicture::First ? "first" : "second";
}

std::optional<DifferenceKinds> ParseDifferenceKinds(std::string_view words, std::string& unknown) {
  DifferenceKinds kinds = 0;
  std::size_t i = 0;
  while (i < words.size()) {
    while (i < words.size() && IsSpace(words[i]))
      ++i;
    std::size_t end = i;
    while (end < words.size() && !IsSpace(words[end]))
      ++end;
    if (end == i) break;
    const std::string_view word = words.substr(i, end - i);
    bool known = false;
    for (const DifferenceKind kind : kDifferenceKinds) {
      if (word == ToString(kind)) {
        kinds |= KindBit(kind);
        known = true;
      }
    }
    if (!known) {
      unknown = std::string(word);
      return std::nullopt;
    }
    i = end;
  }
  return kinds == 0 ? kOnlyMissing : kinds;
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
