#include "effect_composer.hpp"

#include <algorithm>
#include <cmath>

#include "loudness.hpp"
#include "noise.hpp"
#include "oscillator.hpp"
#include "reverb.hpp"

namespace sfxgen {

namespace {

// Levels of the effects: loudest 100 ms at about -14 dBFS RMS, peaks kept under -1 dBFS.
constexpr float kEffectRms = 0.2f;
constexpr float kEffectPeak = 0.89f;
constexpr std::size_t kLoudnessWindow = EffectComposer::kSampleRate / 10;

double Env(double t, double tau) {
  return std::exp(-t / tau);
}

float Onset(double t, double attack) {
  return t >= attack ? 1.0f : float(0.5 - 0.5 * std::cos(3.14159265358979 * t / attack));
}

}  // namespace

EffectComposer::EffectComposer() : Instrument_(kSampleRate) {}

int EffectComposer::ItemNote(int index) {
  static const int notes[] = {84, 86, 88, 91, 93};  // C6 D6 E6 G6 A6
  return notes[index < 0 ? 0 : (index > 4 ? 4 : index)];
}

void EffectComposer::Mix(std::vector<float>& out, const std::vector<float>& sound, double at,
                         float gain) const {
  const std::size_t start = std::size_t(at * kSampleRate);
  if (out.size() < start + sound.size()) out.resize(start + sound.size(), 0.0f);
  for (std::size_t i = 0; i < sound.size(); ++i)
    out[start + i] += sound[i] * gain;
}

void EffectComposer::FadeOut(std::vector<float>& out, double seconds) const {
  // Bells still ring where a clip is cut short; a linear fade hides the cut.
  const std::size_t fade = std::min(out.size(), std::size_t(seconds * kSampleRate));
  for (std::size_t j = 0; j < fade; ++j)
    out[out.size() - 1 - j] *= float(j) / fade;
}

std::vector<float> EffectComposer::Finish(std::vector<float> dry, double tailSeconds,
                                          float wet) const {
  std::vector<float> out = dry;
  if (wet > 0.0f) {
    Reverb room(kSampleRate, 0.45f, 0.35f);
    out = room.WithTail(dry, tailSeconds, wet);
  }
  Loudness::Match(out, kEffectRms, kEffectPeak, kLoudnessWindow);
  return out;
}

std::vector<EffectClip> EffectComposer::TableEffects() {
  std::vector<EffectClip> clips;
  clips.push_back({"click.wav", Click()});
  clips.push_back({"hint.wav", Hint()});
  clips.push_back({"hog_end.wav", LevelEnd()});
  for (int i = 0; i < 5; ++i)
    clips.push_back({"item" + std::to_string(i + 1) + ".wav", Item(i)});
  clips.push_back({"missclick.wav", Missclick()});
  return clips;
}

EffectClip EffectComposer::Tick() {
  return {"tick.wav", TickSound()};
}

std::vector<float> EffectComposer::Click() const {
  // A soft wooden "tock": two damped sines and a breath of noise for the contact.
  std::vector<float> out(std::size_t(0.09 * kSampleRate));
  Noise noise(17);
  float low = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSampleRate;
    low += 0.3f * (noise.Next() - low);
    const double s = 0.9 * Env(t, 0.012) * Oscillator::Sine(1350 * t) +
                     0.5 * Env(t, 0.02) * Oscillator::Sine(700 * t) + 0.5 * Env(t, 0.002) * low;
    out[i] = float(s) * Onset(t, 0.0007);
  }
  return Finish(out, 0.0, 0.0f);
}

std::vector<float> EffectComposer::Hint() const {
  // A quick sparkle of bells climbing over a soft rising glide.
  std::vector<float> out;
  const int notes[] = {79, 84, 88, 91, 96};  // G5 C6 E6 G6 C7
  for (int i = 0; i < 5; ++i)
    Mix(out, Instrument_.Render(Voice::Bell, Instrument::NoteFrequency(notes[i]), 0.5, 1.0f),
        0.055 * i, 0.7f - 0.06f * i);
  std::vector<float> glide(std::size_t(0.35 * kSampleRate));
  double phase = 0;
  for (std::size_t i = 0; i < glide.size(); ++i) {
    const double t = double(i) / kSampleRate;
    phase += (500.0 + 1500.0 * t / 0.35) / kSampleRate;
    const double env = std::sin(3.14159265358979 * t / 0.35);
    glide[i] = float(0.15 * env * env * Oscillator::Sine(phase));
  }
  Mix(out, glide, 0.0);
  out.resize(std::size_t(0.9 * kSampleRate), 0.0f);
  FadeOut(out, 0.3);
  return Finish(out, 0.5, 0.35f);
}

std::vector<float> EffectComposer::LevelEnd() const {
  // A bright C major flourish: an arpeggio, then the full chord ringing out with a trill on top.
  std::vector<float> out;
  const int arpeggio[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    const double f = Instrument::NoteFrequency(arpeggio[i]);
    Mix(out, Instrument_.Render(Voice::Marimba, f, 0.3, 1.0f), 0.09 * i, 0.6f);
    Mix(out, Instrument_.Render(Voice::Bell, f * 2, 0.3, 1.0f), 0.09 * i, 0.2f);
  }
  const int chord[] = {72, 76, 79, 84, 88};
  for (int note : chord) {
    const double f = Instrument::NoteFrequency(note);
    Mix(out, Instrument_.Render(Voice::Marimba, f, 1.0, 1.0f), 0.4, 0.35f);
    Mix(out, Instrument_.Render(Voice::Bell, f, 1.0, 1.0f), 0.4, 0.22f);
  }
  const int trill[] = {96, 100, 103, 108, 103, 108};  // C7 E7 G7 C8 G7 C8
  for (int i = 0; i < 6; ++i)
    Mix(out, Instrument_.Render(Voice::Bell, Instrument::NoteFrequency(trill[i]), 0.2, 1.0f),
        0.45 + 0.06 * i, 0.16f);
  out.resize(std::size_t(1.9 * kSampleRate), 0.0f);
  FadeOut(out, 0.5);
  return Finish(out, 0.6, 0.3f);
}

std::vector<float> EffectComposer::Item(int index) const {
  // A mallet note with its octave answering a moment later; the pitch climbs with each find.
  const double f = Instrument::NoteFrequency(ItemNote(index));
  std::vector<float> out;
  Mix(out, Instrument_.Render(Voice::Marimba, f, 0.4, 1.0f), 0.0, 0.8f);
  Mix(out, Instrument_.Render(Voice::Bell, f, 0.4, 1.0f), 0.0, 0.3f);
  Mix(out, Instrument_.Render(Voice::Bell, f * 2, 0.4, 1.0f), 0.07, 0.28f);
  out.resize(std::size_t(0.8 * kSampleRate), 0.0f);
  FadeOut(out, 0.2);
  return Finish(out, 0.35, 0.25f);
}

std::vector<float> EffectComposer::Missclick() const {
  // A low, slightly sour "bwomp" that sags in pitch: clearly wrong, never harsh.
  std::vector<float> out(std::size_t(0.38 * kSampleRate));
  double p1 = 0, p2 = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSampleRate;
    const double sag = 1.0 - 0.25 * (1.0 - Env(t, 0.12));
    p1 += 196.0 * sag / kSampleRate;
    p2 += 185.0 * sag / kSampleRate;
    double s = 0;
    for (int k = 1; k <= 5; k += 2) {  // odd harmonics: a rounded, hollow tone
      const double a = 1.0 / (k * k);
      s += a * (Oscillator::Sine(k * p1) + 0.8 * Oscillator::Sine(k * p2));
    }
    double env = Env(t, 0.1);
    if (t > 0.3) env *= 0.5 + 0.5 * std::cos(3.14159265358979 * (t - 0.3) / 0.08);
    out[i] = float(s * env) * Onset(t, 0.004);
  }
  return Finish(out, 0.15, 0.15f);
}

std::vector<float> EffectComposer::TickSound() const {
  std::vector<float> out(kSampleRate, 0.0f);
  const std::size_t sound = std::size_t(0.06 * kSampleRate);
  for (std::size_t i = 0; i < sound; ++i) {
    const double t = double(i) / kSampleRate;
    const double s = Env(t, 0.01) * Oscillator::Sine(1900 * t) +
                     0.6 * Env(t, 0.005) * Oscillator::Sine(3150 * t) +
                     0.4 * Env(t, 0.018) * Oscillator::Sine(950 * t);
    double tail = 1.0;
    if (t > 0.05) tail = 0.5 + 0.5 * std::cos(3.14159265358979 * (t - 0.05) / 0.01);
    out[i] = float(s * tail) * Onset(t, 0.0005);
  }
  Loudness::Match(out, kEffectRms, kEffectPeak, kLoudnessWindow);
  return out;
}

}  // namespace sfxgen
