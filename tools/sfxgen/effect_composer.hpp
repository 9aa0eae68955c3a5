#pragma once

#include <string>
#include <vector>

#include "instrument.hpp"

namespace sfxgen {

struct EffectClip {
  std::string FileName;
  std::vector<float> Samples;
};

// The short interface sounds. All are matched to one loudness so none jumps out.
class EffectComposer {
 public:
  static constexpr int kSampleRate = 44100;

  EffectComposer();

  // The nine effects in the game's sound-table order: click, hint, level end, the five
  // find sounds, missed tap.
  std::vector<EffectClip> TableEffects();
  // The countdown tick: one tick at the start of a one-second clip, so looping it ticks
  // once a second.
  EffectClip Tick();

  // The five find sounds climb a major pentatonic scale.
  static int ItemNote(int index);

 private:
  std::vector<float> Click() const;
  std::vector<float> Hint() const;
  std::vector<float> LevelEnd() const;
  std::vector<float> Item(int index) const;
  std::vector<float> Missclick() const;
  std::vector<float> TickSound() const;

  void Mix(std::vector<float>& out, const std::vector<float>& sound, double at,
           float gain = 1.0f) const;
  void FadeOut(std::vector<float>& out, double seconds) const;
  std::vector<float> Finish(std::vector<float> dry, double tailSeconds, float wet) const;

  Instrument Instrument_;
};

}  // namespace sfxgen
