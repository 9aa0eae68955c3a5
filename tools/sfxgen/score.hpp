#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sfxgen {

struct Note {
  int Midi = 60;      // MIDI note number
  double Start = 0;   // beats from the start of the piece
  double Length = 1;  // beats
};

struct Chord {
  int Root = 0;                // pitch class, C = 0
  std::vector<int> Intervals;  // semitones above the root
  double Start = 0;
  double Length = 4;

  // Chord tones stacked upwards from the root placed in `octave`.
  std::vector<int> Voicing(int octave, int count) const;
  int Bass(int octave) const { return 12 * (octave + 1) + Root; }
};

// Parses the compact notation the tunes are written in:
//   melody: "A5:1 C6 G5:.5 -:.5 | ..."  (note or '-' rest, ':' beats; the length carries over)
//   chords: "F:4 | Dm | Bb:2 C:2 | ..." (root, quality, ':' beats; the length carries over)
// '|' marks a bar line and is checked against the metre, which catches miscounted bars.
class Score {
 public:
  explicit Score(int beatsPerBar) : BeatsPerBar_(beatsPerBar) {}

  std::optional<std::vector<Note>> ParseMelody(const std::string& text, std::string* error) const;
  std::optional<std::vector<Chord>> ParseChords(const std::string& text, std::string* error) const;

  static std::optional<int> ParseNoteName(const std::string& name);
  static std::optional<Chord> ParseChordSymbol(const std::string& symbol);

 private:
  int BeatsPerBar_;
};

}  // namespace sfxgen
