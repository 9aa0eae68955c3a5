/*
 * Reads the text notation of melodies and chords into lists timed in beats. Walk does the shared
 * work: it splits the text, tracks the current beat and length, and checks the bars, while
 * ParseMelody and ParseChords pass it a callback that interprets the item names. PitchClass reads
 * the letter and accidental for both. Any failure yields an empty optional, never a partial list.
 */
#include "score.hpp"

#include <cmath>
#include <sstream>

namespace sfxgen {

namespace {

// Moves pos past the letter and accidental, leaving the octave or chord quality for the caller.
// The final wrap keeps the result in 0 to 11: Cb goes from -1 to 11 and B# from 12 to 0.
std::optional<int> PitchClass(const std::string& s, std::size_t& pos) {
  static const int classes[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (pos >= s.size() || s[pos] < 'A' || s[pos] > 'G') return std::nullopt;
  int pc = classes[s[pos] - 'A'];
  ++pos;
  if (pos < s.size() && s[pos] == '#') {
    ++pc;
    ++pos;
  } else if (pos < s.size() && s[pos] == 'b') {
    --pc;
    ++pos;
  }
  return (pc + 12) % 12;
}

// Walks "token[:beats]" items, keeping the last length, and checks the bar lines.
template <class OnItem>
bool Walk(const std::string& text, int beatsPerBar, std::string* error, OnItem onItem) {
  // Bar lines need no spaces around them, so tunes can be split over string literals freely.
  std::string spaced;
  for (char c : text) {
    if (c == '|')
      spaced += " | ";
    else
      spaced += c;
  }
  std::istringstream in(spaced);
  std::string token;
  // A text that gives no length starts with one beat per item. The length is not reset at a bar
  // line.
  double beat = 0, barStart = 0, length = 1;
  int bar = 1;
  while (in >> token) {
    if (token == "|") {
      if (std::abs(beat - barStart - beatsPerBar) > 1e-6) {
        if (error) {
          std::ostringstream msg;
          msg << "bar " << bar << " holds " << (beat - barStart) << " beats, not " << beatsPerBar;
          *error = msg.str();
        }
        return false;
      }
      barStart = beat;
      ++bar;
      continue;
    }
    std::string head = token;
    const auto colon = token.find(':');
    if (colon != std::string::npos) {
      head = token.substr(0, colon);
      // stod throws when it finds no number, as in "A5:", and the catch turns that into an
      // ordinary parse error.
      try {
        length = std::stod(token.substr(colon + 1));
      } catch (...) {
        if (error) *error = "bad length in '" + token + "'";
        return false;
      }
      if (length <= 0) {
        if (error) *error = "length must be positive in '" + token + "'";
        return false;
      }
    }
    if (!onItem(head, beat, length)) {
      if (error) *error = "cannot read '" + token + "' in bar " + std::to_string(bar);
      return false;
    }
    beat += length;
  }
  // A closing bar line is optional. After one, beat equals barStart and nothing is left to check,
  // which also lets an empty text through as an empty list.
  if (std::abs(beat - barStart - beatsPerBar) > 1e-6 && beat > barStart) {
    if (error) *error = "last bar " + std::to_string(bar) + " is incomplete";
    return false;
  }
  return true;
}

}  // namespace

std::vector<int> Chord::Voicing(int octave, int count) const {
  std::vector<int> notes;
  const int base = 12 * (octave + 1) + Root;
  // Once the intervals run out they repeat an octave higher: a C triad in octave 4 with four tones
  // gives 60 64 67 72. Intervals must not be empty, because its size is the divisor.
  for (int i = 0; int(notes.size()) < count; ++i) {
    const std::size_t n = Intervals.size();
    notes.push_back(base + Intervals[i % n] + 12 * int(i / n));
  }
  return notes;
}

std::optional<int> Score::ParseNoteName(const std::string& name) {
  std::size_t pos = 0;
  const auto pc = PitchClass(name, pos);
  if (!pc || pos >= name.size()) return std::nullopt;
  int octave = 0;
  for (; pos < name.size(); ++pos) {
    if (name[pos] < '0' || name[pos] > '9') return std::nullopt;
    octave = octave * 10 + (name[pos] - '0');
  }
  // B#/Cb cross the octave boundary; the letter names the octave, as musicians read it.
  int midi = 12 * (octave + 1) + *pc;
  if (name[0] == 'B' && *pc == 0) midi += 12;
  if (name[0] == 'C' && *pc == 11) midi -= 12;
  return midi;
}

std::optional<Chord> Score::ParseChordSymbol(const std::string& symbol) {
  std::size_t pos = 0;
  const auto pc = PitchClass(symbol, pos);
  if (!pc) return std::nullopt;
  const std::string quality = symbol.substr(pos);
  static const std::pair<const char*, std::vector<int>> qualities[] = {
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},      {"7", {0, 4, 7, 10}},
      {"maj7", {0, 4, 7, 11}}, {"m7", {0, 3, 7, 10}}, {"sus4", {0, 5, 7}},
      {"sus2", {0, 2, 7}},     {"6", {0, 4, 7, 9}},   {"add9", {0, 4, 7, 14}},
  };
  for (const auto& [name, intervals] : qualities) {
    // The whole remainder must match, so the table's order does not matter. Start and Length keep
    // their defaults until ParseChords sets them.
    if (quality == name) {
      Chord chord;
      chord.Root = *pc;
      chord.Intervals = intervals;
      return chord;
    }
  }
  return std::nullopt;
}

std::optional<std::vector<Note>> Score::ParseMelody(const std::string& text,
                                                    std::string* error) const {
  std::vector<Note> notes;
  const bool ok =
      Walk(text, BeatsPerBar_, error, [&](const std::string& head, double beat, double length) {
        // A rest stores nothing, but Walk still advances the beat by its length.
        if (head == "-") return true;
        const auto midi = ParseNoteName(head);
        if (!midi) return false;
        notes.push_back({*midi, beat, length});
        return true;
      });
  if (!ok) return std::nullopt;
  return notes;
}

std::optional<std::vector<Chord>> Score::ParseChords(const std::string& text,
                                                     std::string* error) const {
  std::vector<Chord> chords;
  const bool ok =
      Walk(text, BeatsPerBar_, error, [&](const std::string& head, double beat, double length) {
        // Chords have no rest sign, so "-" is an error and the parsed chords always join up from
        // beat 0. ChordAt in the composer relies on that.
        auto chord = ParseChordSymbol(head);
        if (!chord) return false;
        chord->Start = beat;
        chord->Length = length;
        chords.push_back(*chord);
        return true;
      });
  if (!ok) return std::nullopt;
  return chords;
}

}  // namespace sfxgen
