#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quill {

// How many differences of one kind a level draws. The kind is kept by its word ("missing",
// "mirrored", ...): the level assembly knows the kinds, the configuration only carries them, so
// a kind added to the game is configured by name without touching this reader.
struct KindCount {
  std::string Kind;
  int Count = 0;

  bool operator==(const KindCount&) const = default;
};

// A level's mix of kinds, read from a list of kind=count words ("missing=3 mirrored=1 moved=1").
struct KindMix {
  // A count above this is a typing slip: no picture holds that many items.
  static constexpr int MaxCount = 99;

  // In the order written, each kind once.
  std::vector<KindCount> Counts;
  // One line per word left out, saying why.
  std::vector<std::string> Problems;

  int Total() const;
  // Drops counts from the end of the list until the mix names at most total differences.
  void CutTo(int total);

  static KindMix Parse(std::string_view words);
};

}  // namespace quill
