#pragma once

#include <string>
#include <vector>

namespace sfxgen {

// The sound table record as the game's serialiser reads it: the effect clips in the order of
// the game's sound names, the playlist, and the countdown tick.
class SoundTableWriter {
 public:
  std::vector<std::string> Clips;
  std::vector<std::string> BackgroundAudioClips;
  std::string TimerClip;

  std::string ToXml() const;
};

}  // namespace sfxgen
