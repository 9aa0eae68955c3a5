#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/xml/xml_field.hpp"
#include "platform/engine/audio/audio_clip.hpp"

namespace quill {

// The built sound files (sound/sounds.xml in the assets): effects in SoundName order, the music
// playlist and the countdown tick, each a file name beside the table.
struct SoundTable {
  std::vector<std::string> Clips;
  std::vector<std::string> BackgroundAudioClips;
  std::string TimerClip;

  static constexpr const char* XmlName = "SoundTable";
  static constexpr auto XmlFields() {
    using R = SoundTable;
    return std::tuple{XmlField{"Clips", &R::Clips},
                      XmlField{"BackgroundAudioClips", &R::BackgroundAudioClips},
                      XmlField{"TimerClip", &R::TimerClip}};
  }

  static std::filesystem::path Directory();
  // The table of the assets; an unreadable one is logged and answers an empty table.
  static SoundTable Load();
  // The named files of the table's directory, in order; a file that cannot be used is logged and
  // leaves a null entry, so positions still match.
  static std::vector<std::shared_ptr<AudioClip>> LoadClips(const std::vector<std::string>& files);
};

}  // namespace quill
