/*
 * Synthesises one note or drum hit per call, by formula and without stored samples. Render picks a
 * voice, and that voice sizes its buffer in seconds, then fills it sample by sample as a waveform
 * times an envelope times the velocity. The oscillator phase is counted in cycles, so frequency
 * times time can be passed to it directly. Nothing is kept between calls: decay levels, phases and
 * noise are local to the voice, and the sample rate is the one shared value.
 */
#include "instrument.hpp"

#include <algorithm>
#include <cmath>

#include "noise.hpp"
#include "oscillator.hpp"

namespace sfxgen {

namespace {

// A short raised-cosine onset; a hard step at the start of a note is heard as a click.
float Onset(double t, double attack) {
  // Returning here also means a zero attack never reaches the division below.
  if (t >= attack) return 1.0f;
  return float(0.5 - 0.5 * std::cos(3.14159265358979 * t / attack));
}

// exp(-t / tau) sample by sample, by repeated multiplication instead of a call to exp.
class Decay {
 public:
  // One step multiplies by exp(-1 / (tau * rate)), so after tau seconds the level is down to 1/e,
  // about 0.37.
  Decay(double tau, int rate) : Factor_(std::exp(-1.0 / (tau * rate))) {}
  double Next() {
    // Hands out the level before decaying it, so the first sample gets exactly 1.
    const double v = Level_;
    Level_ *= Factor_;
    return v;
  }

 private:
  double Factor_;
  double Level_ = 1.0;
};

// Rounds up, so a fractional length gains a sample instead of losing its end.
std::size_t Samples(double seconds, int rate) {
  return std::size_t(std::ceil(seconds * rate));
}

}  // namespace

double Instrument::NoteFrequency(int midiNote) {
  return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

std::vector<float> Instrument::Render(Voice voice, double frequency, double length, float velocity,
                                      std::uint32_t seed) const {
  // Not every argument reaches every voice: marimba and bell ignore the length, the drums ignore
  // both frequency and length, and the seed matters to the hat and clap alone.
  switch (voice) {
    case Voice::Marimba:
      return Marimba(frequency, velocity);
    case Voice::Pluck:
      return Pluck(frequency, length, velocity);
    case Voice::Bell:
      return Bell(frequency, velocity);
    case Voice::Pad:
      return Pad(frequency, length, velocity);
    case Voice::Bass:
      return Bass(frequency, length, velocity);
    case Voice::Kick:
      return Kick(velocity);
    case Voice::Hat:
      return Hat(velocity, seed);
    case Voice::Clap:
      return Clap(velocity, seed);
  }
  // Reached only by a value outside the enumerators; the caller then gets an empty buffer.
  return {};
}

std::vector<float> Instrument::Marimba(double f, float vel) const {
  // Low bars ring longer than high ones.
  const double tau = std::clamp(0.55 * std::pow(440.0 / f, 0.35), 0.18, 1.1);
  // Seven time constants bring the fundamental down to e^-7, about 0.001, so the buffer can end
  // without a fade.
  const double seconds = tau * 7.0;
  std::vector<float> out(Samples(seconds, SampleRate_));
  struct Partial {
    double ratio, amp, tau;
  };
  const Partial partials[] = {
      {1.0, 1.0, tau}, {3.93, 0.16, tau * 0.18}, {9.24, 0.05, tau * 0.06}, {2.0, 0.06, tau * 0.4}};
  // Set at 0.45 of the rate, a little under the half-rate limit above which a partial would fold
  // back as a false lower pitch.
  const double nyquist = SampleRate_ * 0.45;
  std::vector<Decay> decays;
  for (const auto& p : partials)
    decays.emplace_back(p.tau, SampleRate_);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / SampleRate_;
    float s = 0.0f;
    for (std::size_t j = 0; j < std::size(partials); ++j) {
      const double level = decays[j].Next();
      // At 44100 Hz the limit is 19845, so a 4186 Hz note loses its 9.24 partial (about 38679 Hz)
      // and keeps the 3.93 one (about 16451 Hz). It skips rather than stops because the ratios are
      // not in rising order.
      if (f * partials[j].ratio > nyquist) continue;
      s += float(partials[j].amp * level) * Oscillator::Sine(f * partials[j].ratio * t);
    }
    out[i] = s * vel * Onset(t, 0.002);
  }
  return out;
}

std::vector<float> Instrument::Pluck(double f, double length, float vel) const {
  const double ring = std::clamp(0.45 * std::pow(440.0 / f, 0.3), 0.15, 0.9);
  // Damped after the held length, like a finger resting on the string.
  const double seconds = length + 0.25;
  // A high note may die away before its held time is over, so the shorter of the two lengths wins.
  std::vector<float> out(Samples(std::min(seconds, ring * 6.0), SampleRate_));
  const double nyquist = SampleRate_ * 0.45;
  // Per-harmonic level and per-sample decay factor, so the loop only multiplies.
  double amp[9], decay[9], level[9];
  for (int k = 1; k <= 8; ++k) {
    amp[k] = 1.0 / std::pow(k, 1.4);
    // Each harmonic decays 3 per second faster than the one below: at 440 Hz the ring is 0.45 s,
    // giving rates of about 2.2 for the first and 23.2 for the eighth.
    decay[k] = std::exp(-(1.0 / ring + 3.0 * (k - 1)) / SampleRate_);
    level[k] = 1.0;
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / SampleRate_;
    float s = 0.0f;
    for (int k = 1; k <= 8; ++k) {
      // Harmonics rise with k, so all the later ones are over the limit too.
      if (f * k > nyquist) break;
      s += float(amp[k] * level[k]) * Oscillator::Sine(f * k * t + 0.13 * k);
      level[k] *= decay[k];
    }
    float damp = 1.0f;
    if (t > length) damp = float(std::exp(-(t - length) / 0.05));
    out[i] = s * vel * damp * Onset(t, 0.003);
  }
  // Fade the very end so a damped tail never stops on a step.
  const std::size_t fade = std::min<std::size_t>(out.size(), SampleRate_ / 200);
  for (std::size_t j = 0; j < fade; ++j)
    out[out.size() - 1 - j] *= float(j) / fade;
  return out;
}

std::vector<float> Instrument::Bell(double f, float vel) const {
  const double seconds = 2.6;
  std::vector<float> out(Samples(seconds, SampleRate_));
  const double nyquist = SampleRate_ * 0.45;
  const bool shimmer = f * 3.5 < nyquist;
  // The modulation fades faster than the body, so the note starts bright and settles towards a
  // plain sine.
  Decay indexDecay(0.25, SampleRate_), body(0.75, SampleRate_), octave(0.35, SampleRate_);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / SampleRate_;
    const double index = 1.6 * indexDecay.Next();
    // The index is in radians while the oscillator counts cycles, hence the division by two pi:
    // 1.6 becomes about 0.25 of a cycle.
    const double mod = shimmer ? index * Oscillator::Sine(f * 3.5 * t) / (2 * 3.14159265) : 0.0;
    float s = Oscillator::Sine(f * t + mod) * float(body.Next());
    const double octaveLevel = octave.Next();
    if (f * 2 < nyquist) s += 0.25f * Oscillator::Sine(f * 2.0 * t) * float(octaveLevel);
    out[i] = s * vel * Onset(t, 0.0015);
  }
  // After 2.6 s the body is still at about 3% of its level, so the last 50 ms are faded to zero.
  const std::size_t fade = SampleRate_ / 20;
  for (std::size_t j = 0; j < fade; ++j)
    out[out.size() - 1 - j] *= float(j) / fade;
  return out;
}

std::vector<float> Instrument::Pad(double f, double length, float vel) const {
  // At most half the held time, so a short note still reaches full level before its release: 1 s
  // held swells for 0.5 s.
  const double attack = std::min(1.2, length * 0.5);
  const double release = 1.6;
  const double seconds = length + release;
  std::vector<float> out(Samples(seconds, SampleRate_));
  // Three copies slightly apart beat against each other; at 440 Hz they lie near 437.4, 440 and
  // 442.9.
  const double detune[] = {-0.006, 0.0, 0.0065};
  const double nyquist = SampleRate_ * 0.45;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / SampleRate_;
    double env;
    if (t < attack) {
      env = 0.5 - 0.5 * std::cos(3.14159265358979 * t / attack);
    } else if (t < length) {
      env = 1.0;
    } else {
      const double r = (t - length) / release;
      env = 0.5 + 0.5 * std::cos(3.14159265358979 * std::min(r, 1.0));
    }
    // Slow breathing of the brightness keeps a held chord alive.
    const double bright = 0.55 + 0.15 * Oscillator::Sine(0.23 * t + f * 0.001);
    float s = 0.0f;
    for (double d : detune) {
      const double fd = f * (1.0 + d);
      double weight = 1.0;  // bright^(k-1), built up rather than recomputed
      for (int k = 1; k <= 4; ++k, weight *= bright) {
        if (fd * k > nyquist) break;
        // The phase offsets keep harmonics and copies from all starting in step.
        s += float(weight / k) * Oscillator::Sine(fd * k * t + 0.31 * k + d * 50);
      }
    }
    out[i] = s * float(env) * vel / 3.0f;
  }
  return out;
}

std::vector<float> Instrument::Bass(double f, double length, float vel) const {
  const double release = 0.12;
  std::vector<float> out(Samples(length + release, SampleRate_));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / SampleRate_;
    double env = 0.65 + 0.35 * std::exp(-t / 0.15);
    // The cosine starts at 1 when the release begins, so the level carries on without a jump.
    if (t > length) env *= 0.5 + 0.5 * std::cos(3.14159265358979 * (t - length) / release);
    const float s = Oscillator::Sine(f * t) +
                    0.28f * Oscillator::Sine(2 * f * t) * float(std::exp(-t / 0.2)) +
                    0.08f * Oscillator::Sine(3 * f * t) * float(std::exp(-t / 0.1));
    out[i] = s * float(env) * vel * Onset(t, 0.008);
  }
  return out;
}

std::vector<float> Instrument::Kick(float vel) const {
  std::vector<float> out(Samples(0.35, SampleRate_));
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / SampleRate_;
    const double f = 48.0 + 70.0 * std::exp(-t / 0.035);
    // The pitch slides from 118 Hz towards 48 Hz, so phase is summed step by step; frequency times
    // time would be wrong for a changing frequency.
    phase += f / SampleRate_;
    out[i] = Oscillator::Sine(phase) * float(std::exp(-t / 0.09)) * vel * Onset(t, 0.002);
  }
  return out;
}

std::vector<float> Instrument::Hat(float vel, std::uint32_t seed) const {
  Noise noise(seed);
  std::vector<float> out(Samples(0.08, SampleRate_));
  float prev = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / SampleRate_;
    const float n = noise.Next();
    const float high = n - prev;  // first difference: keeps only the top of the spectrum
    prev = n;
    // A difference of neighbours can reach twice the noise's peak; the half brings it back.
    out[i] = 0.5f * high * float(std::exp(-t / 0.018)) * vel * Onset(t, 0.001);
  }
  return out;
}

std::vector<float> Instrument::Clap(float vel, std::uint32_t seed) const {
  Noise noise(seed);
  std::vector<float> out(Samples(0.2, SampleRate_));
  // Two-pole resonator around 1.5 kHz gives the noise a hand-clap body.
  const double w = 2 * 3.14159265358979 * 1500.0 / SampleRate_;
  // The pole radius must stay below 1, or the resonator would grow instead of dying away.
  const double r = 0.93;
  const double a1 = 2 * r * std::cos(w), a2 = -r * r;
  double y1 = 0, y2 = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / SampleRate_;
    // A clap is a few quick slaps blurred together.
    double env = std::exp(-t / 0.045);
    // The three slaps last 10 ms each with 1 ms between them, and add to the longer decay
    // underneath.
    for (double burst : {0.0, 0.011, 0.022})
      if (t >= burst && t < burst + 0.01) env += 0.6 * std::exp(-(t - burst) / 0.003);
    const double y = noise.Next() * (1 - r) * 2.5 + a1 * y1 + a2 * y2;
    // The older output is shifted first, or y1 would be lost.
    y2 = y1;
    y1 = y;
    out[i] = float(y * env) * vel * Onset(t, 0.0008);
  }
  return out;
}

}  // namespace sfxgen
