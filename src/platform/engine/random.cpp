#include "platform/engine/random.hpp"

#include <cmath>

namespace quill {

Random::State Random::state_ = [] {
  State s;
  s.s = {123456789u, 362436069u, 521288629u, 88675123u};
  return s;
}();

void Random::InitState(uint32_t seed) {
  // Spread one seed over the four words so that nearby seeds give unrelated sequences.
  state_.s[0] = seed;
  for (uint32_t i = 1; i < 4; ++i) {
    state_.s[i] = 1812433253u * (state_.s[i - 1] ^ (state_.s[i - 1] >> 30)) + i;
  }
  if ((state_.s[0] | state_.s[1] | state_.s[2] | state_.s[3]) == 0) state_.s[3] = 1;
}

uint32_t Random::NextUInt() {
  auto& s = state_.s;
  uint32_t t = s[0] ^ (s[0] << 11);
  s[0] = s[1];
  s[1] = s[2];
  s[2] = s[3];
  s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
  return s[3];
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps every index equally likely; a bare modulo would favour the low ones.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  do {
    r = NextUInt();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // 23 random bits over 2^23 - 1 reach both 0 and 1 exactly.
  return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
  // min + (max - min) * v can round past max (and miss it at v = 1); lerp is exact at both ends
  // and stays between them.
  return std::lerp(min, max, Value());
}

Random::State Random::GetState() {
  return state_;
}

void Random::SetState(const State& state) {
  state_ = state;
}

}  // namespace quill
