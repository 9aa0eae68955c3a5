#pragma once

#include <array>
#include <cstdint>

namespace quill {

// The engine's one generator (xorshift128). Game code draws every random choice from it, so a
// seeded headless run repeats exactly.
class Random {
 public:
  struct State {
    std::array<uint32_t, 4> s{};
    bool operator==(const State&) const = default;
  };

  static void InitState(uint32_t seed);
  // Uniform integer in [min, max); answers min when max <= min.
  static int Range(int min, int max);
  // Uniform float in [min, max], both ends included.
  static float Range(float min, float max);
  // Uniform float in [0, 1], both ends included.
  static float Value();
  static State GetState();
  static void SetState(const State& state);

  // The raw 32-bit step, for code that needs bits rather than ranges.
  static uint32_t NextUInt();

 private:
  static State state_;
};

}  // namespace quill
