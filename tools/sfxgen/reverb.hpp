#pragma once

#include <vector>

namespace sfxgen {

// A small Schroeder room: parallel damped combs into two allpasses. Mono, wet only.
class Reverb {
 public:
  Reverb(int sampleRate, float roomSize, float damping);

  float Step(float input);

  // For one-shot sounds: appends `tailSeconds` of ringing and mixes `wet` of the room in.
  std::vector<float> WithTail(const std::vector<float>& dry, double tailSeconds, float wet);

 private:
  struct Comb {
    std::vector<float> Line;
    std::size_t Pos = 0;
    float Store = 0.0f;
  };
  struct Allpass {
    std::vector<float> Line;
    std::size_t Pos = 0;
  };

  int SampleRate_;
  float Feedback_;
  float Damping_;
  std::vector<Comb> Combs_;
  std::vector<Allpass> Allpasses_;
};

}  // namespace sfxgen
