/*
 * Sums sounds into the loop: Add wraps round as often as needed, while Mix aligns two buses at
 * index 0 and stops at the shorter.
 */
#include "loop_buffer.hpp"

namespace sfxgen {

void LoopBuffer::Add(std::size_t start, const std::vector<float>& sound, float gain) {
  const std::size_t n = Data_.size();
  // Guards the modulo below against dividing by zero.
  if (n == 0) return;
  std::size_t pos = start % n;
  for (float s : sound) {
    Data_[pos] += s * gain;
    if (++pos == n) pos = 0;
  }
}

void LoopBuffer::Mix(const LoopBuffer& other, float gain) {
  const std::size_t n = Data_.size() < other.Data_.size() ? Data_.size() : other.Data_.size();
  for (std::size_t i = 0; i < n; ++i)
    Data_[i] += other.Data_[i] * gain;
}

}  // namespace sfxgen
