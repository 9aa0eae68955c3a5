/*
 * Simulates a room one sample at a time. Step feeds the input to all the combs, sums their delayed
 * outputs and passes the sum through the allpasses in turn. The delay lines keep their contents
 * between calls, so a reused instance carries earlier ringing into the next signal.
 */
#include "reverb.hpp"

#include <cmath>

namespace sfxgen {

Reverb::Reverb(int sampleRate, float roomSize, float damping)
    : SampleRate_(sampleRate), Feedback_(0.7f + 0.28f * roomSize), Damping_(damping) {
  // Mutually prime-ish delays (in samples at 44.1 kHz) keep the echoes from lining up.
  const int combDelays[] = {1116, 1277, 1422, 1557, 1188, 1356};
  const int allpassDelays[] = {556, 341};
  // At 22050 Hz the delays halve: 1116 becomes 558, plus one. The extra sample keeps a line from
  // ever being empty.
  const double scale = sampleRate / 44100.0;
  for (int d : combDelays)
    Combs_.push_back({std::vector<float>(std::size_t(d * scale) + 1, 0.0f)});
  for (int d : allpassDelays)
    Allpasses_.push_back({std::vector<float>(std::size_t(d * scale) + 1, 0.0f)});
}

float Reverb::Step(float input) {
  const float in = input * 0.05f;
  float out = 0.0f;
  for (auto& c : Combs_) {
    const float y = c.Line[c.Pos];
    c.Store = y * (1.0f - Damping_) + c.Store * Damping_;
    c.Line[c.Pos] = in + c.Store * Feedback_;
    if (++c.Pos == c.Line.size()) c.Pos = 0;
    out += y;
  }
  for (auto& a : Allpasses_) {
    const float b = a.Line[a.Pos];
    a.Line[a.Pos] = out + b * 0.5f;
    out = b - out;
    if (++a.Pos == a.Line.size()) a.Pos = 0;
  }
  return out;
}

std::vector<float> Reverb::WithTail(const std::vector<float>& dry, double tailSeconds, float wet) {
  std::vector<float> out(dry.size() + std::size_t(tailSeconds * SampleRate_), 0.0f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float x = i < dry.size() ? dry[i] : 0.0f;
    out[i] = x + wet * Step(x);
  }
  // The room would ring on; fade the last part so the clip ends in silence.
  const std::size_t fade = std::min(out.size(), std::size_t(0.25 * SampleRate_));
  // The last sample is multiplied by 0. A tail under 0.25 s lets the fade reach into the dry
  // sound.
  for (std::size_t j = 0; j < fade; ++j)
    out[out.size() - 1 - j] *= float(j) / fade;
  return out;
}

}  // namespace sfxgen
