#pragma once

#include <cstdint>
#include <vector>

namespace sfxgen {

enum class Voice {
  Marimba,  // mallet on a tuned bar: strong fundamental, quick inharmonic overtones
  Pluck,    // plucked string: bright attack, upper harmonics die first
  Bell,     // FM bell / celesta
  Pad,      // slow, detuned, soft-edged chord voice
  Bass,     // round electric-ish bass
  Kick,     // soft pitched thump
  Hat,      // short noise tick
  Clap,     // band-limited noise burst
};

// Renders single notes into fresh buffers; the caller mixes them where they belong.
class Instrument {
 public:
  explicit Instrument(int sampleRate) : SampleRate_(sampleRate) {}

  // `length` is how long the note is held in seconds; decaying voices ring past it, held
  // voices release after it. The returned buffer includes the tail.
  std::vector<float> Render(Voice voice, double frequency, double length, float velocity,
                            std::uint32_t seed = 1) const;

  static double NoteFrequency(int midiNote);

 private:
  std::vector<float> Marimba(double f, float vel) const;
  std::vector<float> Pluck(double f, double length, float vel) const;
  std::vector<float> Bell(double f, float vel) const;
  std::vector<float> Pad(double f, double length, float vel) const;
  std::vector<float> Bass(double f, double length, float vel) const;
  std::vector<float> Kick(float vel) const;
  std::vector<float> Hat(float vel, std::uint32_t seed) const;
  std::vector<float> Clap(float vel, std::uint32_t seed) const;

  int SampleRate_;
};

}  // namespace sfxgen
