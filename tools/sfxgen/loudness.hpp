#pragma once

#include <cstddef>
#include <vector>

namespace sfxgen {

// Level measurement and matching, so effects sit at one loudness and music under them.
class Loudness {
 public:
  static float Peak(const std::vector<float>& samples);
  static float Rms(const std::vector<float>& samples);
  // RMS of the loudest stretch of `window` samples: a short effect is judged by how loud it
  // sounds while it plays, not diluted by its silent tail.
  static float LoudestWindowRms(const std::vector<float>& samples, std::size_t window);

  // Scales so the loudest window reaches `targetRms`, unless that would push the peak past
  // `peakCeiling`, in which case the peak decides.
  static void Match(std::vector<float>& samples, float targetRms, float peakCeiling,
                    std::size_t window);
};

}  // namespace sfxgen
