#pragma once

#include <cstddef>
#include <vector>

namespace sfxgen {

// A mix bus whose end joins its start: anything that rings past the end is folded back onto
// the beginning, so the finished track loops without a seam.
class LoopBuffer {
 public:
  explicit LoopBuffer(std::size_t length) : Data_(length, 0.0f) {}

  void Add(std::size_t start, const std::vector<float>& sound, float gain = 1.0f);
  void Mix(const LoopBuffer& other, float gain = 1.0f);

  // Runs a stateful filter (anything with `float Step(float)`) around the loop twice and keeps
  // the second lap, so the filter's memory of the end is what the start hears.
  template <class Filter>
  void ApplyCircular(Filter& filter) {
    for (float s : Data_)
      filter.Step(s);
    for (float& s : Data_)
      s = filter.Step(s);
  }

  std::size_t Size() const { return Data_.size(); }
  const std::vector<float>& Data() const { return Data_; }
  std::vector<float>& Data() { return Data_; }

 private:
  std::vector<float> Data_;
};

}  // namespace sfxgen
