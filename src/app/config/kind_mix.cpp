/*
 * Turns a level's kind=count words into a list of kinds and trims that list to a total. Parse does
 * not fail as a whole: a word that breaks a rule leaves a line in Problems and the words around it
 * still count. The level check in MetagameConfig calls Parse first and CutTo only when Total
 * exceeds what the level draws.
 */
#include "app/config/kind_mix.hpp"

#include <algorithm>
#include <charconv>

#include "platform/engine/words.hpp"

namespace quill {
namespace {

// The word in double quotes, built by appending: GCC 12 warns, wrongly, of overlapping copies
// in "\"" + std::string(word) once inlined in a release build.
std::string Quoted(std::string_view word) {
  std::string quoted;
  quoted.reserve(word.size() + 2);
  quoted += '"';
  quoted.append(word);
  quoted += '"';
  return quoted;
}

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

}  // namespace

int KindMix::Total() const {
  int total = 0;
  for (const KindCount& count : Counts)
    total += count.Count;
  return total;
}

// Kinds written first survive longest. Cutting "missing=3 moved=2" to 2 takes 3 away: moved loses
// 2 and goes, then missing drops to 2.
void KindMix::CutTo(int total) {
  int over = Total() - total;
  while (over > 0 && !Counts.empty()) {
    KindCount& last = Counts.back();
    const int cut = std::min(over, last.Count);
    last.Count -= cut;
    over -= cut;
    if (last.Count == 0) Counts.pop_back();
  }
}

KindMix KindMix::Parse(std::string_view words) {
  KindMix mix;
  for (const std::string_view word : SplitWords(words)) {
    const std::size_t equals = word.find('=');
    if (equals == std::string_view::npos || equals == 0) {
      mix.Problems.push_back(Quoted(word) + " is not kind=count");
      continue;
    }
    const std::string_view name = word.substr(0, equals);
    const std::string_view number = word.substr(equals + 1);
    bool nameOk = true;
    for (const char c : name)
      nameOk = nameOk && IsNameChar(c);
    if (!nameOk) {
      mix.Problems.push_back(Quoted(word) + " names no kind");
      continue;
    }
    int count = -1;
    // The number must be used up to its last character, so "missing=3x" is refused although 3 was
    // read.
    const auto [last, error] = std::from_chars(number.data(), number.data() + number.size(), count);
    if (number.empty() || error != std::errc{} || last != number.data() + number.size() ||
        count < 0 || count > MaxCount) {
      mix.Problems.push_back(Quoted(word) + " has no count from 0 to " + std::to_string(MaxCount));
      continue;
    }
    bool twice = false;
    // The first accepted word wins: "missing=3 missing=1" keeps 3.
    for (const KindCount& earlier : mix.Counts)
      twice = twice || earlier.Kind == name;
    if (twice) {
      mix.Problems.push_back(Quoted(word) + " names its kind a second time");
      continue;
    }
    mix.Counts.push_back({std::string(name), count});
  }
  return mix;
}

}  // namespace quill
