#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/audio/audio_file_info.hpp"

namespace quill {

// Decoded or decodable sound data. The audio device that loaded a clip keeps its own playable
// form in `native`; the rest is what game code may read.
class AudioClip {
 public:
  AudioClip(std::string name, float length, int frequency, int channels)
      : name_(std::move(name)), length_(length), frequency_(frequency), channels_(channels) {}
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The file name without its extension ("click" for click.wav).
  const std::string& name() const { return name_; }
  // Seconds.
  float length() const { return length_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

  // Loads a WAV or OGG file through the current audio device (or, with none, reads its length
  // only). Answers null and logs an error when the file cannot be used.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
  // A clip known only from its file's header (name, length, format): what a device that plays
  // nothing keeps. Logs and answers nullptr when the header cannot be read.
  static std::shared_ptr<AudioClip> FromFileHeader(const std::filesystem::path& path);

  // A sound file's header as a loader needs it: logs an error naming the file and answers
  // nothing when it cannot be used, and warns when its samples stop short of what it promises.
  static std::optional<AudioFileInfo> ReadFileInfo(const std::filesystem::path& path);

  // The device's playable form (an SDL_mixer chunk, nothing for the silent device).
  std::shared_ptr<void> native;

 private:
  std::string name_;
  float length_;
  int frequency_;
  int channels_;
};

}  // namespace quill
