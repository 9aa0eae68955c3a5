/*
 * Delays sound through a ring buffer as long as the delay, which is at least one sample.
 */
#include "echo.hpp"

namespace sfxgen {

Echo::Echo(int delaySamples, float feedback, float mix)
    : Line_(std::size_t(delaySamples > 0 ? delaySamples : 1), 0.0f),
      Feedback_(feedback),
      Mix_(mix) {}

float Echo::Step(float input) {
  const float delayed = Line_[Pos_];
  Low_ += 0.45f * (delayed - Low_);
  // Overwrites the slot just read, so the read must come first.
  Line_[Pos_] = input + Low_ * Feedback_;
  if (++Pos_ == Line_.size()) Pos_ = 0;
  return input + Mix_ * Low_;
}

}  // namespace sfxgen
