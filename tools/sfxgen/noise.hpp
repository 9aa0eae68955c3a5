#pragma once

#include <cstdint>

namespace sfxgen {

// xorshift32 white noise with a fixed seed, so every build writes identical files.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : State_(seed ? seed : 0x9e3779b9u) {}

  // Uniform in [-1, 1].
  float Next() {
    State_ ^= State_ << 13;
    State_ ^= State_ >> 17;
    State_ ^= State_ << 5;
    return float(State_) / 2147483647.5f - 1.0f;
  }

 private:
  std::uint32_t State_;
};

}  // namespace sfxgen
