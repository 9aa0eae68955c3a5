#pragma once

#include <vector>

namespace sfxgen {

// Feedback delay with a soft low-pass in the loop, so each repeat is darker than the last.
class Echo {
 public:
  Echo(int delaySamples, float feedback, float mix);

  float Step(float input);

 private:
  std::vector<float> Line_;
  std::size_t Pos_ = 0;
  float Feedback_;
  float Mix_;
  float Low_ = 0.0f;
};

}  // namespace sfxgen
