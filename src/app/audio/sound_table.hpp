#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/xml/xml_field.hpp"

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
  // The named files of the table's directory, in order; a file that cannot be used, or a name
  // that leads out of the directory, is logged and leaves a null entry, so positions still match.
  static std::vector<std::shared_ptr<AudioClip>> LoadClips(const std::vector<std::string>& files);
  // A relative name whose every part is a plain file or folder name: no "..", no leading "/",
  // nothing empty, no NUL. Only such a name stays inside the directory it is joined to.
  static bool IsInsideDirectory(const std::string& file);
};

}  // namespace quill
