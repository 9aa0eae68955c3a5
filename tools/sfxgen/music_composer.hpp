#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "instrument.hpp"
#include "loop_buffer.hpp"
#include "score.hpp"

namespace sfxgen {

struct MusicTrack {
  std::string FileName;
  std::vector<float> Samples;  // one whole loop, bars only
};

// The background tunes. Each is a fixed arrangement rendered onto a loop bus, so its last bar
// rings over into its first and the file can be looped by the player.
class MusicComposer {
 public:
  static constexpr int kSampleRate = 22050;

  MusicComposer();

  // Empty on a notation error, with the reason in `error`.
  std::optional<std::vector<MusicTrack>> ComposeAll(std::string* error);

 private:
  struct Tune {
    int BeatSamples;  // whole samples per beat, so every bar line lands on a sample
    int BeatsPerBar;
    std::vector<Note> Melody;
    std::vector<Chord> Chords;
    std::size_t Length() const;
  };

  std::optional<Tune> Parse(double bpm, const std::string& melody, const std::string& chords,
                            std::string* error) const;

  std::optional<MusicTrack> Meadow(std::string* error);
  std::optional<MusicTrack> SunnySteps(std::string* error);
  std::optional<MusicTrack> Stardust(std::string* error);

  void Play(LoopBuffer& bus, const Tune& tune, Voice voice, int midi, double startBeat,
            double beats, float velocity, std::uint32_t seed = 1);
  const Chord& ChordAt(const Tune& tune, double beat) const;

  Instrument Instrument_;
  // Tunes repeat notes a lot; rendering each distinct one once keeps the build step quick.
  std::map<std::tuple<int, int, long, int, std::uint32_t>, std::vector<float>> Cache_;
};

}  // namespace sfxgen
