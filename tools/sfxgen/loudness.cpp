/*
 * Measures peak and RMS, and scales a clip by one gain derived from both. Squares are summed in
 * double to limit rounding over long clips.
 */
#include "loudness.hpp"

#include <algorithm>
#include <cmath>

namespace sfxgen {

float Loudness::Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples)
    peak = std::max(peak, std::abs(s));
  return peak;
}

float Loudness::Rms(const std::vector<float>& samples) {
  if (samples.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples)
    sum += double(s) * s;
  return float(std::sqrt(sum / samples.size()));
}

float Loudness::LoudestWindowRms(const std::vector<float>& samples, std::size_t window) {
  if (samples.empty() || window == 0) return 0.0f;
  // A clip shorter than the window is measured whole.
  window = std::min(window, samples.size());
  double sum = 0.0;
  for (std::size_t i = 0; i < window; ++i)
    sum += double(samples[i]) * samples[i];
  double best = sum;
  for (std::size_t i = window; i < samples.size(); ++i) {
    // Slides the window one sample on by adding the newest square and dropping the oldest, so
    // nothing is summed afresh.
    sum += double(samples[i]) * samples[i] - double(samples[i - window]) * samples[i - window];
    best = std::max(best, sum);
  }
  return float(std::sqrt(std::max(best, 0.0) / window));
}

void Loudness::Match(std::vector<float>& samples, float targetRms, float peakCeiling,
                     std::size_t window) {
  const float rms = LoudestWindowRms(samples, window);
  const float peak = Peak(samples);
  // Silence is left as it is, since the gain would divide by zero.
  if (rms <= 0.0f || peak <= 0.0f) return;
  // With RMS 0.1 and peak 0.5, targets of 0.2 and 0.89 allow gains of 2 and 1.78; 1.78 is used.
  const float gain = std::min(targetRms / rms, peakCeiling / peak);
  for (float& s : samples)
    s *= gain;
}

}  // namespace sfxgen
