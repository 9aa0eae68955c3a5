#pragma once

// Table sine: the music renders tens of millions of partials, and std::sin alone would
// make the build step noticeably slow.

#include <array>
#include <cmath>
#include <numbers>

namespace sfxgen {

class Oscillator {
 public:
  // Sine of a phase given in cycles (1.0 = one full turn).
  static float Sine(double cycles) {
    const double wrapped = cycles - std::floor(cycles);
    const double index = wrapped * kSize;
    const int i = int(index);
    const float frac = float(index - i);
    const auto& t = Table();
    return t[i] + (t[i + 1] - t[i]) * frac;
  }

 private:
  static constexpr int kSize = 4096;
  static const std::array<float, kSize + 1>& Table() {
    static const std::array<float, kSize + 1> table = [] {
      std::array<float, kSize + 1> t{};
      for (int i = 0; i <= kSize; ++i)
        t[i] = float(std::sin(2.0 * std::numbers::pi * i / kSize));
      return t;
    }();
    return table;
  }
};

}  // namespace sfxgen
